// Box2D's continuous pass run only in steps where it could find an impact: each situation
// played with the pass in every step and with the gate, every body compared bit for bit after
// every tick, and every step the gate left out proven by replaying the pass's own search.
#include <box2d/box2d.h>

#include <cstring>
#include <functional>

#include "physics_test_util.h"
#include "platform/physics_continuous.h"

namespace sl::test {
namespace {

using Pass = PhysicsWorld::ContinuousPass;

struct Bits {
  std::vector<std::uint32_t> words;
  bool operator==(const Bits&) const = default;
};
void Add(Bits& b, float v) {
  std::uint32_t w;
  std::memcpy(&w, &v, sizeof w);
  b.words.push_back(w);
}

// Every body's place and motion, as Box2D holds them.
Bits WorldBits(Engine& engine) {
  Bits out;
  for (b2Body* b = engine.physics().box2d().GetBodyList(); b; b = b->GetNext()) {
    Add(out, b->GetPosition().x), Add(out, b->GetPosition().y), Add(out, b->GetAngle());
    Add(out, b->GetLinearVelocity().x), Add(out, b->GetLinearVelocity().y);
  }
  return out;
}

struct World {
  Engine& engine;
  GameObject* Box(const std::string& name, Vec2 at, Vec2 size, const std::string& layer, bool body,
                  bool trigger = false) {
    GameObject* o = engine.CreateObject(name);
    o->SetLayer(NameToLayer(layer));
    o->transform.SetPosition({at.x, at.y, 0});
    if (body) o->AddComponent<Rigidbody2D>()->fixedRotation = true;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }
  GameObject* Stage() {
    Box("ground", {0, -0.5f}, {40, 1}, "Ground", false);
    Box("left wall", {-8.5f, 5}, {1, 20}, "Ground", false);
    return Box("right wall", {8.5f, 5}, {1, 20}, "Ground", false);
  }
  GameObject* Fighter(Vec2 at, const std::string& layer = "Player") {
    return Box("fighter", at, {0.8f, 1.7f}, layer, true);
  }
  static Rigidbody2D* BodyOf(GameObject* o) { return o->GetComponent<Rigidbody2D>(); }
};

struct Situation {
  const char* name;
  int ticks;
  // Builds the world; the returned function (if any) runs before every tick.
  std::function<std::function<void(int)>(World&)> build;
  bool passNeeded;  // the pass must find an impact in some step
  // Ends in a corner, against a wall and on the ground: the bound does not cover two rows
  // acting along one axis, so the pass runs in every step there.
  bool cornered = false;
};

const Situation kSituations[] = {
    {"standing", 240,
     [](World& w) {
       w.Stage();
       w.Fighter({0, 0.87f});
       return std::function<void(int)>{};
     },
     false},
    {"falling from high and landing", 120,
     [](World& w) {
       w.Stage();
       w.Fighter({0, 6});
       return std::function<void(int)>{};
     },
     true},
    {"walking and jumping", 240,
     [](World& w) {
       w.Stage();
       Rigidbody2D* rb = World::BodyOf(w.Fighter({-3, 0.87f}));
       return std::function<void(int)>([rb](int tick) {
         const float vy = tick % 60 == 10 ? 9.f : rb->velocity().y;
         rb->SetVelocity({tick < 120 ? 4.f : -4.f, vy});
       });
     },
     true},
    {"a fast dash into a wall", 60,
     [](World& w) {
       w.Stage();
       Rigidbody2D* rb = World::BodyOf(w.Fighter({0, 0.87f}));
       return std::function<void(int)>([rb](int tick) {
         if (tick < 20) rb->SetVelocity({45, rb->velocity().y});
       });
     },
     true, true},
    {"thrown high against a wall", 120,
     [](World& w) {
       w.Stage();
       Rigidbody2D* rb = World::BodyOf(w.Fighter({2, 3}));
       rb->SetVelocity({-30, 12});
       return std::function<void(int)>{};
     },
     true, true},
    {"falling onto a skill's solid body", 90,
     [](World& w) {
       w.Stage();
       w.Box("skill block", {0, 1.5f}, {2, 0.4f}, "Default", false);  // a static, solid
       w.Fighter({0.4f, 5});
       return std::function<void(int)>{};
     },
     true},
    {"a skill's moving trigger body alongside", 120,
     [](World& w) {
       w.Stage();
       w.Fighter({0, 0.87f});
       GameObject* orb = w.Box("orb", {-5, 1}, {0.6f, 0.6f}, "Skill", true, /*trigger=*/true);
       Rigidbody2D* rb = World::BodyOf(orb);
       rb->SetGravityScale(0);
       return std::function<void(int)>([rb](int) { rb->SetVelocity({6, 0}); });
     },
     false},
    {"passing through the floor, then solid again inside it", 60,
     [](World& w) {
       w.Stage();
       GameObject* f = w.Fighter({0, 0.9f}, "Effect");  // touches nothing
       return std::function<void(int)>([f](int tick) {
         if (tick == 3) f->SetLayer(NameToLayer("Player"));
       });
     },
     true},
    {"leaping off from within the skins' reach", 30,
     [](World& w) {
       w.Stage();
       // 5 mm between the cores: closer than the pass's impact distance at the start.
       World::BodyOf(w.Fighter({0, 0.855f}))->SetVelocity({0, 8});
       return std::function<void(int)>{};
     },
     true},
    {"teleported just above the ground, falling", 40,
     [](World& w) {
       w.Stage();
       GameObject* f = w.Fighter({0, 4});
       Rigidbody2D* rb = World::BodyOf(f);
       return std::function<void(int)>([f, rb](int tick) {
         if (tick != 5) return;
         f->transform.SetPosition({1, 0.9f, 0});
         rb->SetVelocity({0, -12});
       });
     },
     true},
};

struct Played {
  std::vector<Bits> ticks;
  PhysicsWorld::ContinuousCounts counts;
};

Played Play(const Situation& s, Pass pass) {
  Engine engine;
  engine.physics().SetContinuousPass(pass);
  World w{engine};
  auto before = s.build(w);
  Played out;
  for (int t = 0; t < s.ticks; ++t) {
    if (before) before(t);
    engine.Tick();
    out.ticks.push_back(WorldBits(engine));
  }
  out.counts = engine.physics().continuousCounts();
  return out;
}

// One engine at a time: each run makes its own.
class ContinuousPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(LoadProjectPhysicsSettings(error)) << error;
  }
};

TEST_F(ContinuousPassTest, GatedPlaysBitForBitAsEveryStep) {
  for (const Situation& s : kSituations) {
    SCOPED_TRACE(s.name);
    const Played always = Play(s, Pass::Always);
    const Played gated = Play(s, Pass::Checked);
    ASSERT_EQ(gated.ticks.size(), always.ticks.size());
    for (std::size_t t = 0; t < always.ticks.size(); ++t)
      ASSERT_EQ(gated.ticks[t], always.ticks[t]) << "first differs after tick " << t + 1;
    EXPECT_EQ(gated.counts.wrongSkips, 0u);
    // The gate is worth having: it leaves the pass out of most steps...
    if (!s.cornered) {
      EXPECT_LT(gated.counts.passes * 2, gated.counts.steps);
    }
    // ...and runs it where an impact is found.
    if (s.passNeeded) {
      EXPECT_GT(gated.counts.passes, 0u);
    }
  }
}

// The comparison can fail: without the pass a landing sinks into the ground.
TEST_F(ContinuousPassTest, LeavingThePassOutOfALandingChangesIt) {
  Engine engine;
  World w{engine};
  w.Stage();
  GameObject* f = w.Fighter({0, 1.3f});
  World::BodyOf(f)->SetVelocity({0, -40});
  engine.physics().box2d().SetContinuousPhysics(false);
  std::vector<SweepStart> starts;
  NoteSweepStarts(engine.physics().box2d(), starts);
  engine.physics().box2d().Step(1 / 60.f, PhysicsWorld::kVelocityIterations,
                                PhysicsWorld::kPositionIterations);
  EXPECT_TRUE(ContinuousPassWouldImpact(engine.physics().box2d(), starts));
}

}  // namespace
}  // namespace sl::test
