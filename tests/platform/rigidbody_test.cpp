// Bodies: impulses that ignore the time scale, stopping, fields written directly.
#include <cmath>

#include "physics_test_util.h"

namespace sl::test {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  // With gravity off, a change of velocity comes only from what the test itself does.
  Rigidbody2D* FloatingBody(float mass) {
    GameObject* o = Box({.name = "body", .position = {0, 10}, .body = true, .log = false});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(mass);
    return rb;
  }
};

// A force counts for 1/60 s whatever the scale: 600 / 60 = 10, over 2 kg gives 5. The case of one
// tick at 0.2 shows that the whole push arrives in the first step, the one of five ticks that
// later steps add nothing.
TEST_F(RigidbodyTest, ForceGivesTheSameVelocityChangeWhateverTheTimeScale) {
  struct Case {
    float scale;
    int ticks;
  };
  const Case cases[] = {{1, 1}, {0.2f, 1}, {0.2f, 5}, {3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    engine.SetTimeScale(c.scale);
    Rigidbody2D* rb = FloatingBody(2);
    rb->AddForce({600, 120});  // impulse (10, 2) on 2 kg
    engine.RunTicks(c.ticks);
    EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 1, 1e-4f);
    // Each case removes its body and ticks before the next one is made at the same spot, (0, 10).
    Destroy(rb->gameObject());
    engine.Tick();
  }
}

TEST_F(RigidbodyTest, ForceAskedWhilePausedWaitsForTheNextStep) {
  Rigidbody2D* rb = FloatingBody(1);
  engine.SetTimeScale(0);
  rb->AddForce({60, 0});
  // Ten ticks at scale 0 must neither use up the force nor lose it; the first running tick then
  // gives 60 / 60 = 1.
  engine.RunTicks(10);
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
  EXPECT_EQ(rb->gameObject()->transform.position().x, 0);
  engine.SetTimeScale(1);
  engine.Tick();
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
  engine.Tick();
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);  // applied once
}

TEST_F(RigidbodyTest, ForceOnAStoppedBodyAfterStoppingMoves) {
  // A jump: stop the body, then push it.
  Ground();
  GameObject* f = Box({.name = "f", .position = {0, 0.6f}, .layer = "Player", .body = true});
  auto* rb = f->GetComponent<Rigidbody2D>();
  engine.RunTicks(30);
  rb->SetVelocity({3, 0});
  // Going to Static and back drops the sideways 3. The push has to come after the switch, since it
  // is the motion from before that is cleared.
  rb->SetBodyType(RigidbodyType2D::Static);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  rb->AddForce({0, 600});  // impulse 10 on 1 kg
  engine.Tick();
  EXPECT_EQ(rb->velocity().x, 0);
  // Gravity of 30 acts in the same step as the push, so 10 - 0.5 = 9.5 is left.
  EXPECT_NEAR(rb->velocity().y, 10 - 30.f / 60, 1e-3f);
  EXPECT_GT(f->transform.position().y, 0.55f);
}

TEST_F(RigidbodyTest, StaticAndKinematicBodiesStayPut) {
  Rigidbody2D* still = FloatingBody(1);
  // Gravity is turned back on so that the body has both a pull and a velocity to withstand.
  still->SetGravityScale(1);
  still->SetBodyType(RigidbodyType2D::Static);
  still->SetVelocity({5, 5});
  GameObject* k = Box({.name = "k", .position = {0, 0}, .body = true, .log = false});
  auto* kin = k->GetComponent<Rigidbody2D>();
  kin->SetBodyType(RigidbodyType2D::Kinematic);
  kin->SetVelocity({6, 0});
  engine.RunTicks(60);
  EXPECT_EQ(still->gameObject()->transform.position(), Vec3(0, 10, 0));
  // A kinematic body follows its velocity, 6 a second for 60 ticks, but gravity leaves its height
  // at exactly 0.
  EXPECT_NEAR(k->transform.position().x, 6, 1e-3f);
  EXPECT_EQ(k->transform.position().y, 0);
}

TEST_F(RigidbodyTest, DirectFieldWritesReachTheNextStep) {
  Rigidbody2D* rb = FloatingBody(1);
  // Written past the setter, the field must still be picked up by the next step: 2 * 30 / 60 = 1
  // downwards.
  rb->gravityScale = 2;
  engine.Tick();
  EXPECT_NEAR(rb->velocity().y, -60.f / 60, 1e-4f);
  rb->bodyType = RigidbodyType2D::Static;
  engine.Tick();
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
}

TEST_F(RigidbodyTest, TurningBodyTurnsItsTransformMirroredWhenFacingLeft) {
  for (float facing : {0.f, 180.f}) {
    SCOPED_TRACE(facing);
    Rigidbody2D* rb = FloatingBody(1);
    // Rotation must be free, or the angular velocity could not turn the body.
    rb->SetFixedRotation(false);
    rb->gameObject()->transform.SetEulerAngles({0, facing, 0});
    rb->SetAngularVelocity(90);
    engine.RunTicks(30);
    Vec3 e = rb->gameObject()->transform.eulerAngles();
    EXPECT_EQ(e.y, facing);
    // 90 degrees a second for 30 ticks is 45. Turned by 180 about y, the object is seen from
    // behind, so the same turn of the body reads as -45 about its own z.
    EXPECT_NEAR(e.z, facing == 0 ? 45 : -45, 0.01f);
    Destroy(rb->gameObject());
    engine.Tick();
  }
}

TEST_F(RigidbodyTest, TeleportKeepsVelocityAndMovesAtOnce) {
  Rigidbody2D* rb = FloatingBody(1);
  rb->SetVelocity({2, 0});
  rb->gameObject()->transform.SetPosition({-4, 1, 0});
  // Read before any tick: the body must follow its transform at once. The tick after it then adds
  // 2 / 60 from the velocity that was kept.
  EXPECT_EQ(rb->position(), Vec2(-4, 1));
  engine.Tick();
  EXPECT_NEAR(rb->gameObject()->transform.position().x, -4 + 2.f / 60, 1e-5f);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST_F(RigidbodyTest, AreasMoveOverToABodyAddedLaterAndBackWhenItGoes) {
  Ground();
  GameObject* o = Box({.name = "crate", .position = {0, 3}, .log = false});
  engine.RunTicks(10);
  EXPECT_EQ(o->transform.position().y, 3);  // no body: it stays where it was put
  auto* rb = o->AddComponent<Rigidbody2D>();
  // The collider has to know its new body straight away, with no tick in between.
  EXPECT_EQ(o->GetComponent<BoxCollider2D>()->attachedRigidbody(), rb);
  engine.RunTicks(90);
  EXPECT_NEAR(o->transform.position().y, 0.5f, 0.02f);  // fell and landed
  Destroy(rb);
  engine.Tick();
  EXPECT_EQ(o->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  o->transform.SetPosition({0, 5, 0});
  engine.RunTicks(10);
  EXPECT_EQ(o->transform.position().y, 5);
  // A ray without direction, started at the box's centre, must find exactly one collider: it has
  // followed the transform to y = 5 and no second one is left over from the time with a body.
  EXPECT_EQ(Physics2D::RaycastAll({0, 5}, {0, 0}, 0).size(), 1u);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// The same scene and pushes give the same motion and contacts, bit for bit.
TEST(PhysicsDeterminism, SameInputsSameRun) {
  std::string error;
  ASSERT_TRUE(LoadProjectPhysicsSettings(error)) << error;
  auto run = [] {
    Engine engine;
    // The event list outlives each run's engine; without clearing it, the second trace would also
    // hold the first run's contacts.
    ContactEvents().clear();
    GameObject* ground = engine.CreateObject("ground");
    ground->SetLayer(NameToLayer("Ground"));
    ground->transform.SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    ground->AddComponent<ContactLog>()->label = "ground";
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 4; ++i) {
      GameObject* f = engine.CreateObject("f" + std::to_string(i));
      f->SetLayer(NameToLayer(i % 2 ? "Enemy" : "Player"));
      // Centres lie 1.7 apart and boxes are 0.8 wide, so no two touch at the start.
      f->transform.SetPosition({-3.f + 1.7f * i, 1.f + i, 0});
      bodies.push_back(f->AddComponent<Rigidbody2D>());
      f->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1.8f});
      f->AddComponent<ContactLog>()->label = f->name;
    }
    std::string trace;
    for (int t = 0; t < 240; ++t) {
      // Six pushes, at ticks 0, 40, 80, 120, 160 and 200. Even bodies go right and odd ones left,
      // which drives neighbours such as f0 and f1 together.
      if (t % 40 == 0)
        for (std::size_t i = 0; i < bodies.size(); ++i)
          bodies[i]->AddForce({i % 2 ? -90.f : 90.f, 600.f + 37.f * static_cast<float>(i)});
      // Full speed for ticks 0 to 49 of every hundred, then slow, so the pushes at 80 and 160 fall
      // in slow motion.
      engine.SetTimeScale(t % 100 < 50 ? 1.f : 0.2f);
      engine.Tick();
    }
    for (Rigidbody2D* rb : bodies) {
      Vec3 p = rb->gameObject()->transform.position();
      // std::to_string writes six decimals, and positions are compared to that precision.
      trace += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
    }
    for (auto& e : ContactEvents()) trace += e + ";";
    return trace;
  };
  std::string first = run();
  EXPECT_EQ(first, run());
  // Two runs in which nothing happened would also be equal, so this makes sure that f0 really left
  // the ground.
  EXPECT_NE(first.find("f0 CollisionExit ground"), std::string::npos) << first;
}

// Boxes no data may hold, reached at run time through a scale or a direct write: Box2D is
// handed a box it can hold, and the world steps and is torn down without tripping it.
TEST_F(RigidbodyTest, ABoxBeyondTheWorldIsHeldAtItsEdge) {
  // Each case breaks the limits in its own way: height alone, a negative width with a huge height,
  // an ordinary box blown up by its object's scale, and a width that is NaN.
  struct Case {
    const char* name;
    Vec2 size;
    Vec3 scale;
  } cases[] = {
      {"tall", {0.8f, 1e20f}, {1, 1, 1}},
      {"wide and turned inside out", {-0.8f, 1e30f}, {1, 1, 1}},
      {"scaled past the world", {1, 1}, {1e25f, 1e25f, 1}},
      {"not a number", {std::nanf(""), 1}, {1, 1, 1}},
  };
  Ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = engine.CreateObject("giant");
    o->transform.SetPosition({0, 2, 0});
    o->transform.SetLocalScale(c.scale);
    o->AddComponent<Rigidbody2D>();
    // Assigned to the field directly, without going through SetSize.
    o->AddComponent<BoxCollider2D>()->size = {c.size.x, c.size.y, 0};
    engine.RunTicks(30);
    // An infinite or NaN box must not spread into the body's position.
    EXPECT_TRUE(std::isfinite(o->transform.position().y));
    Destroy(o);  // where Box2D checks the box it holds
    engine.Tick();
  }
}

}  // namespace
}  // namespace sl::test
