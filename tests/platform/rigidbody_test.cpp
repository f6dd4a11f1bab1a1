// Bodies: impulses that ignore the time scale, stopping, fields written directly.
#include "physics_test_util.h"

namespace sl::test {
namespace {

class RigidbodyTest : public PhysicsTest {
 protected:
  Rigidbody2D* FloatingBody(float mass) {
    GameObject* o = Box({.name = "body", .position = {0, 10}, .body = true, .log = false});
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(mass);
    return rb;
  }
};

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
    Destroy(rb->gameObject());
    engine.Tick();
  }
}

TEST_F(RigidbodyTest, ForceAskedWhilePausedWaitsForTheNextStep) {
  Rigidbody2D* rb = FloatingBody(1);
  engine.SetTimeScale(0);
  rb->AddForce({60, 0});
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
  rb->SetBodyType(RigidbodyType2D::Static);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  rb->AddForce({0, 600});  // impulse 10 on 1 kg
  engine.Tick();
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_NEAR(rb->velocity().y, 10 - 30.f / 60, 1e-3f);
  EXPECT_GT(f->transform.position().y, 0.55f);
}

TEST_F(RigidbodyTest, StaticAndKinematicBodiesStayPut) {
  Rigidbody2D* still = FloatingBody(1);
  still->SetGravityScale(1);
  still->SetBodyType(RigidbodyType2D::Static);
  still->SetVelocity({5, 5});
  GameObject* k = Box({.name = "k", .position = {0, 0}, .body = true, .log = false});
  auto* kin = k->GetComponent<Rigidbody2D>();
  kin->SetBodyType(RigidbodyType2D::Kinematic);
  kin->SetVelocity({6, 0});
  engine.RunTicks(60);
  EXPECT_EQ(still->gameObject()->transform.position(), Vec3(0, 10, 0));
  EXPECT_NEAR(k->transform.position().x, 6, 1e-3f);
  EXPECT_EQ(k->transform.position().y, 0);
}

TEST_F(RigidbodyTest, DirectFieldWritesReachTheNextStep) {
  Rigidbody2D* rb = FloatingBody(1);
  rb->gravityScale = 2;
  engine.Tick();
  EXPECT_NEAR(rb->velocity().y, -60.f / 60, 1e-4f);
  rb->bodyType = RigidbodyType2D::Static;
  engine.Tick();
  EXPECT_EQ(rb->velocity(), Vec2(0, 0));
}

TEST_F(RigidbodyTest, TeleportKeepsVelocityAndMovesAtOnce) {
  Rigidbody2D* rb = FloatingBody(1);
  rb->SetVelocity({2, 0});
  rb->gameObject()->transform.SetPosition({-4, 1, 0});
  EXPECT_EQ(rb->position(), Vec2(-4, 1));
  engine.Tick();
  EXPECT_NEAR(rb->gameObject()->transform.position().x, -4 + 2.f / 60, 1e-5f);
}

}  // namespace
}  // namespace sl::test
