// A small world for the physics tests: boxes on named layers, and a component that writes
// every contact callback it receives into one shared journal.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"

namespace sl::test {

// An inline function's static is one object across the test program, so lines from an earlier test
// stay until something clears them.
inline std::vector<std::string>& ContactEvents() {
  static std::vector<std::string> events;
  return events;
}

// Records "<label> <Callback> <other object>".
class ContactLog : public Component {
  SL_COMPONENT(ContactLog, Component)
 public:
  std::string label = "log";
  void OnCollisionEnter2D(const Collision2D& c) override { Note("CollisionEnter", c.gameObject); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", c.gameObject); }
  void OnTriggerEnter2D(Collider2D* other) override { Note("TriggerEnter", other->gameObject()); }
  void OnTriggerExit2D(Collider2D* other) override { Note("TriggerExit", other->gameObject()); }

 private:
  // The label names the side that was told and the last word the other side, so one touch between
  // two logged boxes gives two lines. A null object is written as "?".
  void Note(const char* what, GameObject* other) {
    ContactEvents().push_back(label + " " + what + " " + (other ? other->name : "?"));
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Runs after engine is constructed and before the test body. A failed assertion here makes
  // GoogleTest skip the body, so no test runs with settings that did not load.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(LoadProjectPhysicsSettings(error)) << error;
    ContactEvents().clear();
  }

  // Tests fill this with designated initialisers, which C++ requires in declaration order;
  // reordering the fields breaks the callers.
  struct BoxSpec {
    std::string name;
    Vec2 position;
    Vec2 size{1, 1};
    std::string layer = "Default";
    bool trigger = false;
    bool body = false;  // a dynamic Rigidbody2D
    bool log = true;    // a ContactLog labelled with the name
  };

  // The body is added before the collider, and its rotation is fixed so that boxes do not tip over
  // on contact. A test about turning has to switch that off itself.
  GameObject* Box(const BoxSpec& s) {
    GameObject* o = engine.CreateObject(s.name);
    o->SetLayer(NameToLayer(s.layer));
    o->transform.SetPosition({s.position.x, s.position.y, 0});
    if (s.body) o->AddComponent<Rigidbody2D>()->fixedRotation = true;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(s.size);
    box->SetIsTrigger(s.trigger);
    if (s.log) o->AddComponent<ContactLog>()->label = s.name;
    return o;
  }

  // Centred at -0.5 and 1 high, so the surface lies at y = 0, from x = -20 to 20. A unit box at
  // rest on it has its centre at 0.5.
  GameObject* Ground() {
    return Box({.name = "ground", .position = {0, -0.5f}, .size = {40, 1}, .layer = "Ground"});
  }

  // Hands over the lines since the last clear and empties the journal, so successive calls do not
  // see the same event twice.
  static std::vector<std::string> Take() {
    auto out = ContactEvents();
    ContactEvents().clear();
    return out;
  }

  Engine engine;
};

using Events = std::vector<std::string>;

}  // namespace sl::test
