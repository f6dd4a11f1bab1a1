// Ray and box queries: every area crossed, the caster's own included, nearest first.
#include "physics_test_util.h"

namespace sl::test {
namespace {

// Both overloads reduce query results to object names in the order returned, so one vector
// comparison checks membership and order together.
class QueriesTest : public PhysicsTest {
 protected:
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.gameObject()->name);
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> out;
    for (auto* c : hits) out.push_back(c->gameObject()->name);
    return out;
  }
};

// Boxes are 1 by 1 unless given a size. The two tie boxes share a near face at x = 2.5 and both
// straddle y = 0, so a ray along the row meets them at the same distance. The box named above
// starts at y = 2.5 and is reached only by the upward ray.
TEST_F(QueriesTest, RayHitsEveryAreaNearestFirstStableOnTies) {
  Box({.name = "caster", .position = {0, 0}, .layer = "Player", .body = true});
  GameObject* tieFirst = Box({.name = "tieFirst", .position = {3, 0.2f}, .layer = "Enemy"});
  Box({.name = "tieSecond", .position = {3, -0.2f}, .layer = "Enemy"});
  Box({.name = "trigger", .position = {6, 0}, .layer = "Skill", .trigger = true});
  Box({.name = "unseen", .position = {4.5f, 0}, .layer = "IgnoreRaycast"});
  Box({.name = "above", .position = {3, 3}});
  // Re-joining puts the first of the tie last in the world's list; the order must not care.
  tieFirst->SetActive(false);
  tieFirst->SetActive(true);

  struct Case {
    const char* what;
    Vec2 origin, direction;
    float length;
    std::vector<std::string> expected;
  };
  // A length of 2.4 stops short of the face at 2.5, while 2.5 itself counts as a hit. The
  // backwards ray still reports the caster because it starts inside it. Going up from y = -5, the
  // lower faces lie at -0.7, -0.3 and 2.5, which gives 4.3, 4.7 and 7.5 and so puts tieSecond
  // first. The direction {2, 0} shows that the vector need not have unit length.
  const Case cases[] = {
      {"along the row", {0, 0}, {1, 0}, 10, {"caster", "tieFirst", "tieSecond", "trigger"}},
      {"unbounded", {0, 0}, {2, 0}, INFINITY, {"caster", "tieFirst", "tieSecond", "trigger"}},
      {"short", {0, 0}, {1, 0}, 2.4f, {"caster"}},
      {"reaches the face exactly", {0, 0}, {1, 0}, 2.5f, {"caster", "tieFirst", "tieSecond"}},
      {"backwards", {0, 0}, {-1, 0}, 10, {"caster"}},
      {"from outside everything",
       {-5, 0},
       {1, 0},
       20,
       {"caster", "tieFirst", "tieSecond", "trigger"}},
      {"upwards through the tie", {3, -5}, {0, 1}, 20, {"tieSecond", "tieFirst", "above"}},
      {"no direction sees what holds the origin", {3, 0}, {0, 0}, 5, {"tieFirst", "tieSecond"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Names(Physics2D::RaycastAll(c.origin, c.direction, c.length)), c.expected);
  }
}

// The wall is 2 wide and centred on x = 4, so its near face is at 3 and the fraction is 3 / 6 =
// 0.5. A ray that starts inside a box reports distance 0 and its own origin as the point, which
// also makes that box the single hit that Raycast returns.
TEST_F(QueriesTest, HitReportsPointDistanceFractionAndNormal) {
  Box({.name = "caster", .position = {0, 0}});
  Box({.name = "wall", .position = {4, 0}, .size = {2, 4}});
  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 6);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, Vec2(0, 0));
  EXPECT_FLOAT_EQ(hits[1].distance, 3);
  EXPECT_FLOAT_EQ(hits[1].fraction, 0.5f);
  EXPECT_EQ(hits[1].point, Vec2(3, 0));
  EXPECT_EQ(hits[1].normal, Vec2(-1, 0));
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 6).gameObject()->name, "caster");
}

// No tick runs in this test, so each change to transform, layer or active state has to be visible
// to the very next query.
TEST_F(QueriesTest, QueriesSeeTeleportsFacingScaleAndLayersAtOnce) {
  GameObject* f = Box({.name = "fighter", .position = {0, 0}, .layer = "Player", .body = true});
  auto* box = f->GetComponent<BoxCollider2D>();
  box->SetOffset({1, 0});
  // A zero direction with zero length turns the ray into a point probe; the result is the number
  // of areas holding that point.
  auto at = [](float x, float y) { return Physics2D::RaycastAll({x, y}, {0, 0}, 0).size(); };
  EXPECT_EQ(at(1, 0), 1u);
  f->transform.SetEulerAngles({0, 180, 0});  // facing left mirrors the offset
  EXPECT_EQ(at(1, 0), 0u);
  EXPECT_EQ(at(-1, 0), 1u);
  f->transform.SetPosition({10, 5, 0});
  // The mirrored offset still applies after the teleport: 10 - 1 = 9.
  EXPECT_EQ(at(9, 5), 1u);
  f->transform.SetLocalScale({2, 2, 0});  // z = 0 is fine; 2D uses x and y
  // Scale 2 doubles the offset as well as the box: the centre moves to 10 - 2 = 8 and the half
  // size grows to 1. The box then reaches from y = 4 to 6, so 5.9 is inside, which it would not be
  // at scale 1.
  EXPECT_EQ(at(8, 5), 1u);
  EXPECT_EQ(at(8, 5.9f), 1u);
  f->SetLayer(NameToLayer("IgnoreRaycast"));
  EXPECT_EQ(at(8, 5), 0u);
  // The layer goes back first, so that the zero below can come only from the object being
  // inactive.
  f->SetLayer(NameToLayer("Player"));
  f->SetActive(false);
  EXPECT_EQ(at(8, 5), 0u);
}

// The fist spans 0.7 to 0.9 and the parent's box ends at 0.5, so a probe at 0.8 on either side can
// find just the fist.
TEST_F(QueriesTest, ChildAreaFollowsItsParentsFacing) {
  GameObject* f = Box({.name = "fighter", .position = {0, 0}, .layer = "Player", .body = true});
  GameObject* fist = f->AddChild("fist");
  fist->transform.SetLocalPosition({0.8f, 0, 0});
  fist->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.2f});
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.8f, 0}, {0, 0}, 0)), (std::vector<std::string>{"fist"}));
  f->transform.SetEulerAngles({0, 180, 0});
  EXPECT_EQ(Names(Physics2D::RaycastAll({-0.8f, 0}, {0, 0}, 0)),
            (std::vector<std::string>{"fist"}));
  // The body moving the parent carries the piece along.
  engine.RunTicks(30);
  float y = f->transform.position().y;
  EXPECT_LT(y, -1.f);
  EXPECT_EQ(Names(Physics2D::RaycastAll({-0.8f, y}, {0, 0}, 0)),
            (std::vector<std::string>{"fist"}));
}

// The unseen box overlaps the small, wide, touching and diagonal queries, so its absence from
// their results is down to its layer.
TEST_F(QueriesTest, OverlapBoxFindsEveryAreaNearestFirst) {
  Box({.name = "centre", .position = {0, 0}});
  Box({.name = "right", .position = {2, 0}, .trigger = true});
  Box({.name = "corner", .position = {2, 2}});
  Box({.name = "unseen", .position = {0, 0.5f}, .layer = "IgnoreRaycast"});
  struct Case {
    const char* what;
    Vec2 centre, size;
    float angle;
    std::vector<std::string> expected;
  };
  // The wide query is centred at x = 1.2, which is 0.8 from right and 1.2 from centre, so right
  // comes first. The touching one starts at y = 0.5, exactly where the centre box ends. From (1,
  // 1) the three boxes are equally far, at the square root of 2, and creation order decides. The
  // thin diagonal passes about 0.7 from the nearest corner of right, well beyond its half
  // thickness of 0.1.
  const Case cases[] = {
      {"small at the centre", {0, 0}, {0.5f, 0.5f}, 0, {"centre"}},
      {"wide", {1.2f, 0}, {3, 0.5f}, 0, {"right", "centre"}},
      {"touching edges is not overlap", {0, 1.25f}, {1, 1.5f}, 0, {}},
      {"everything, ties by creation", {1, 1}, {4, 4}, 0, {"centre", "right", "corner"}},
      // A thin box turned 45 degrees runs along the diagonal and misses the right box.
      {"diagonal", {1, 1}, {3, 0.2f}, 45, {"centre", "corner"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll(c.centre, c.size, c.angle)), c.expected);
  }
}

// An object made in the template store carries the same components as its copies but stays out of
// queries and simulation. Copies can be queried straight after Instantiate, before a tick has run.
TEST_F(QueriesTest, TemplateCopiesJoinTheWorldOnTheirOwn) {
  GameObject* t = engine.templates().CreateObject("ball");
  t->AddComponent<Rigidbody2D>();
  // Size is written as a plain field here instead of through SetSize, and the copies still have to
  // come out with a working area.
  t->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f, 0};
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 0}, 0).size(), 0u);
  GameObject* a = engine.Instantiate(*t, {0, 0, 0}, {});
  GameObject* b = engine.Instantiate(*t, {5, 0, 0}, {});
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 0}, 0).front().gameObject(), a);
  EXPECT_EQ(Physics2D::RaycastAll({5, 0}, {0, 0}, 0).front().gameObject(), b);
  EXPECT_TRUE(a->GetComponent<Rigidbody2D>()->simulated());
  EXPECT_FALSE(t->GetComponent<Rigidbody2D>()->simulated());
}

}  // namespace
}  // namespace sl::test
