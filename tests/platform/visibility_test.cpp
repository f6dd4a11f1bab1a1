// Leaving the camera's view through the real tick, draw order and camera mapping.
#include "platform/visibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/renderer.h"

namespace sl::test {

// Counts the calls it gets and can destroy its own object from inside the handler. The count goes
// up before Destroy, so a test can still read it after the tick in which the object destroyed
// itself.
class InvisibleProbe : public Component {
  SL_COMPONENT(InvisibleProbe, Component)
 public:
  int calls = 0;
  bool destroySelf = false;
  void OnBecameInvisible() override {
    ++calls;
    if (destroySelf) Destroy(gameObject());
  }
};

SL_DEFINE_COMPONENT(InvisibleProbe) {}

namespace {

// The camera at the origin sees x in [-8.89, 8.89] and y in [-5, 5].
class VisibilityTest : public ::testing::Test {
 protected:
  VisibilityTest() {
    camera = engine.CreateObject("Camera");
    // The size is half the view's height. At 16:9 half the width is 5 * 16 / 9 = 8.89, which is
    // the range the tests place their objects around.
    camera->AddComponent<Camera2D>()->orthographicSize = 5;
  }
  // No tick runs in here, so a caller can still change the renderer or move the object before the
  // engine first judges whether it is in view.
  GameObject* MakeShown(const std::string& name, Vec3 at) {
    GameObject* o = engine.CreateObject(name);
    o->transform.SetPosition(at);
    o->AddComponent<Renderer>();
    return o;
  }

  Engine engine;
  GameObject* camera;
};

// The two lists run in parallel and must have the same length: the test loops over the path and
// reads the count at the same index. Counts are running totals, so a repeated number means that
// the tick made no new call.
struct PathCase {
  const char* name;
  Vec3 start;
  std::vector<Vec3> path;  // the object's place in each tick
  std::vector<int> calls;  // OnBecameInvisible calls so far, after each tick
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class Paths : public VisibilityTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(Paths, OnBecameInvisibleWhenTheRendererLeavesTheView) {
  GameObject* o = MakeShown("Skill", GetParam().start);
  auto* probe = o->AddComponent<InvisibleProbe>();
  for (std::size_t t = 0; t < GetParam().path.size(); ++t) {
    // The move comes before the tick, so tick t judges the object at path[t]. The start position
    // is therefore overwritten before it is ever judged, which is what the case that leaves within
    // the first tick relies on.
    o->transform.SetPosition(GetParam().path[t]);
    engine.Tick();
    EXPECT_EQ(probe->calls, GetParam().calls[t]) << "tick " << t;
  }
}

// A call needs one tick in view followed by one out of view. In EachExitCounts the object is in,
// out below (y -9, top edge at -8.5), in, then out to the left, giving 0, 1, 1, 2. An object that
// starts outside has nothing to leave until it has come in once.
INSTANTIATE_TEST_SUITE_P(
    Visibility, Paths,
    ::testing::Values(
        PathCase{"LeavingCallsOnce", {0, 0}, {{0, 0}, {20, 0}, {30, 0}, {20, 0}}, {0, 1, 1, 1}},
        PathCase{"CreatedOutsideNeverGetsIt", {20, 0}, {{20, 0}, {25, 0}, {0, 40}}, {0, 0, 0}},
        PathCase{"CreatedOutsideComesInThenLeaves", {20, 0}, {{20, 0}, {0, 0}, {20, 0}}, {0, 0, 1}},
        PathCase{"EachExitCounts", {0, 0}, {{0, 0}, {0, -9}, {0, 0}, {-12, 3}}, {0, 1, 1, 2}},
        // A box 1 wide: at x 9.3 its left edge is still in view, at 9.5 it is out.
        PathCase{"PartlyInsideIsInside", {0, 0}, {{0, 0}, {9.3f, 0}, {9.5f, 0}}, {0, 0, 1}},
        PathCase{"LeavingWithinTheFirstTickIsNotSeen", {0, 0}, {{20, 0}, {30, 0}}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VisibilityTest, EveryEnabledComponentOfTheObjectHearsItAndNothingElse) {
  GameObject* o = MakeShown("Fighter", {0, 0});
  auto* a = o->AddComponent<InvisibleProbe>();
  auto* b = o->AddComponent<InvisibleProbe>();
  auto* off = o->AddComponent<InvisibleProbe>();
  off->SetEnabled(false);
  GameObject* piece = engine.CreateObject("Arm", o);
  auto* child = piece->AddComponent<InvisibleProbe>();
  // This tick lets the engine see the object in view. Without it the move would count as being
  // created outside, and no probe would be called.
  engine.Tick();
  o->transform.SetPosition({20, 0});
  engine.Tick();
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 1);
  EXPECT_EQ(off->calls, 0);
  EXPECT_EQ(child->calls, 0);  // the child has no renderer of its own
}

// Hiding the object or disabling its renderer is not leaving; shown again off screen, it is
// like a new object.
TEST_F(VisibilityTest, AHiddenObjectStartsOverWhenShown) {
  // The lambdas capture nothing, so they convert to plain function pointers and one loop can run
  // the same steps for both ways of hiding.
  const struct {
    const char* name;
    void (*show)(GameObject&, bool);
  } ways[] = {
      {"object hidden", [](GameObject& o, bool on) { o.SetActive(on); }},
      {"renderer disabled",
       [](GameObject& o, bool on) { o.GetComponent<Renderer>()->SetEnabled(on); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    GameObject* o = MakeShown("Coin", {0, 0});
    auto* probe = o->AddComponent<InvisibleProbe>();
    engine.Tick();
    way.show(*o, false);
    engine.Tick();
    o->transform.SetPosition({20, 0});
    // The object is already off screen when it is shown again. If the state from before hiding
    // were kept, the next tick would take this for an exit and the count would be 1.
    way.show(*o, true);
    engine.RunTicks(2);
    EXPECT_EQ(probe->calls, 0);
    // Coming into view and leaving once more must give exactly one call, which proves that the
    // probe still works and that the zero above was not just silence.
    o->transform.SetPosition({0, 0});
    engine.Tick();
    o->transform.SetPosition({20, 0});
    engine.Tick();
    EXPECT_EQ(probe->calls, 1);
  }
}

TEST_F(VisibilityTest, TheCameraMovingAwayCountsAndAHandlerMayDestroy) {
  GameObject* o = MakeShown("Shot", {0, 0});
  auto* probe = o->AddComponent<InvisibleProbe>();
  probe->destroySelf = true;
  // The Ref tests false once its object is gone, so it can be checked after the raw pointers may
  // no longer be used.
  Ref<GameObject> shot(o);
  engine.Tick();
  // Only the camera moves. Centred on x 30 it sees about 21.1 to 38.9, so the object at 0 is out
  // of view.
  camera->transform.SetPosition({30, 0});
  engine.Tick();
  // Reading the probe here relies on Destroy being deferred: the object outlives the tick whose
  // handler destroyed it and is gone after the following one.
  EXPECT_EQ(probe->calls, 1);
  engine.Tick();
  EXPECT_FALSE(shot);
}

TEST_F(VisibilityTest, BoundsFollowScaleAndFacing) {
  GameObject* o = MakeShown("Figure", {8, 0});
  auto* r = o->GetComponent<Renderer>();
  r->size = {2, 4};
  r->offset = {1.5f, 0};
  o->transform.SetLocalScale({2, 1, 0});
  // Scale 2 on x doubles both width and offset: the box is 4 wide and centred at 8 + 1.5 * 2 = 11,
  // so it starts at 9. Mirrored, the centre is 8 - 3 = 5 and the box starts at 3.
  EXPECT_EQ(r->bounds(), (Rect{9, -2, 4, 4}));
  o->transform.SetEulerAngles({0, 180, 0});  // facing left mirrors the offset
  EXPECT_EQ(r->bounds(), (Rect{3, -2, 4, 4}));
  o->transform.SetEulerAngles({0, 0, 90});  // tilted a quarter turn: 4 wide, 4 high about (8, 3)
  // The quarter turn swings the scaled offset of 3 from x to y. Rotation brings rounding, hence
  // the tolerance.
  EXPECT_NEAR(r->bounds().x, 6, 1e-5);
  EXPECT_NEAR(r->bounds().y, 1, 1e-5);

  auto* probe = o->AddComponent<InvisibleProbe>();
  o->transform.SetEulerAngles({0, 0, 0});
  // With the centre at 4 + 3 = 7 the box spans x 5 to 9 and overlaps the view. The next step
  // changes only the offset, so leaving must be judged by the bounds and not by the object's
  // position.
  o->transform.SetPosition({4, 0});
  engine.Tick();
  EXPECT_TRUE(r->isVisible());
  r->offset = {3.5f, 0};  // the box now starts at x 9, past the view's edge at 8.89
  engine.Tick();
  EXPECT_FALSE(r->isVisible());
  EXPECT_EQ(probe->calls, 1);
}

TEST_F(VisibilityTest, WithoutACameraNothingIsLost) {
  GameObject* o = MakeShown("Rock", {0, 0});
  auto* probe = o->AddComponent<InvisibleProbe>();
  engine.Tick();
  // With the only camera inactive there is no view to leave, so moving far away must not be
  // reported.
  camera->SetActive(false);
  o->transform.SetPosition({50, 0});
  engine.Tick();
  EXPECT_EQ(probe->calls, 0);
}

TEST_F(VisibilityTest, DrawOrderBySortingLayerThenOrderThenCreation) {
  // Layers are listed from back to front, and the list decides the order rather than the alphabet.
  engine.visibility().SetSortingLayers({"Background", "Default", "Fighters", "Effects"});
  struct Spec {
    const char* name;
    const char* layer;
    int order;
    bool visible;
  };
  const Spec specs[] = {{"spark", "Effects", 0, true},  {"fighterB", "Fighters", 1, true},
                        {"sky", "Background", 5, true}, {"fighterA", "Fighters", 0, true},
                        {"ground", "Default", 0, true}, {"hidden", "Effects", 9, false},
                        {"stray", "Unknown", 0, true},  {"hills", "Background", 5, true}};
  for (const Spec& s : specs) {
    auto* r = MakeShown(s.name, {0, 0})->GetComponent<Renderer>();
    r->sortingLayer = s.layer;
    r->sortingOrder = s.order;
    r->visible = s.visible;
  }
  std::vector<std::string> order;
  for (const Renderer* r : engine.visibility().DrawOrder()) order.push_back(r->gameObject()->name);
  // Sky and hills tie on layer and order, so the one created first is drawn first. The unknown
  // layer sorts along with Default, which puts stray after ground, and the renderer with visible
  // off is left out.
  EXPECT_EQ(order, (std::vector<std::string>{"sky", "hills", "ground", "stray", "fighterA",
                                             "fighterB", "spark"}));
}

TEST_F(VisibilityTest, TheViewFitsWholeOnAnyScreen) {
  Camera2D* cam = camera->GetComponent<Camera2D>();
  EXPECT_EQ(cam->Viewport(1280, 720), (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(cam->Viewport(2340, 1080), (Rect{210, 0, 1920, 1080}));  // centred across
  EXPECT_EQ(cam->Viewport(1280, 1024), (Rect{0, 304, 1280, 720}));   // held to the top
  const Vec2 centre = cam->WorldToScreen({0, 0}, 2340, 1080);
  EXPECT_FLOAT_EQ(centre.x, 1170);
  EXPECT_FLOAT_EQ(centre.y, 540);
  const Vec2 top = cam->WorldToScreen({0, 5}, 1280, 720);
  EXPECT_FLOAT_EQ(top.y, 720);
  const Vec3 back = cam->ScreenToWorld({1170 + 108, 540}, 2340, 1080);  // 108 px per metre
  EXPECT_FLOAT_EQ(back.x, 1);
  EXPECT_FLOAT_EQ(back.y, 0);
  // A view that leaves a band under it for the thumbs keeps its shape and its top.
  cam->viewHeightShare = 0.75f;
  EXPECT_EQ(cam->Viewport(1280, 720), (Rect{160, 180, 960, 540}));
  EXPECT_EQ(cam->Viewport(1280, 590),
            (Rect{(1280 - 786.6667f) / 2, 590 - 442.5f, 786.6667f, 442.5f}));
  // The simulation's view does not change with the screen.
  EXPECT_EQ(cam->ViewRect(), (Rect{-8.888889f, -5, 17.777778f, 10}));

  NullCanvas canvas;
  engine.visibility().DrawWorld(canvas);  // the null backend takes every call
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// A renderer's bounds are kept between asks, and follow every move of its object or a parent,
// and every change of its size or offset.
TEST(RendererBounds, FollowTheObjectItsParentsAndItsOwnSize) {
  Engine engine(EngineConfig{1, false});
  GameObject* parent = engine.CreateObject("parent");
  GameObject* child = engine.CreateObject("child", parent);
  auto* r = child->AddComponent<Renderer>();
  engine.Tick();
  auto expect = [&](Rect want, const char* after) {
    const Rect got = r->bounds();
    EXPECT_NEAR(got.x, want.x, 1e-5f) << after;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << after;
    EXPECT_NEAR(got.w, want.w, 1e-5f) << after;
    EXPECT_NEAR(got.h, want.h, 1e-5f) << after;
  };
  expect({-0.5f, -0.5f, 1, 1}, "at rest");
  expect({-0.5f, -0.5f, 1, 1}, "asked again");
  parent->transform.SetPosition({2, 1, 0});
  expect({1.5f, 0.5f, 1, 1}, "the parent moved");
  child->transform.SetLocalScale({3, 1, 1});
  expect({0.5f, 0.5f, 3, 1}, "the object grew");
  parent->transform.SetEulerAngles({0, 0, 90});
  expect({1.5f, -0.5f, 1, 3}, "the parent turned");
  r->size = {1, 2, 1};
  expect({1, -0.5f, 2, 3}, "its size changed");
  r->offset = {1, 0, 0};
  expect({1, 2.5f, 2, 3}, "its offset changed");
}

// Untilted, the bounds take a shorter way; they stay the box of the four corners mapped one by
// one, to the last bit, whatever the scale, facing, offset or parent.
TEST(RendererBounds, UntiltedAreTheBoxOfTheCornersMappedOneByOne) {
  Engine engine(EngineConfig{1, false});
  struct Case {
    const char* what;
    Vec3 parentAt, parentTurn, at, turn, scale, size, offset;
  };
  const Case cases[] = {
      {"plain", {}, {}, {0.3f, 5.1f}, {}, {1, 1, 1}, {0.7f, 0.45f}, {}},
      {"scaled and offset",
       {},
       {},
       {-4.2f, 5.25f},
       {},
       {1.3f, 0.6f, 1},
       {0.9f, 0.3f},
       {0.15f, -0.05f}},
      {"facing left", {}, {}, {1.7f, 6.2f}, {0, 180, 0}, {1.1f, 1, 1}, {2.5f, 0.4f}, {1.1f, 0.2f}},
      {"mirrored by its scale", {}, {}, {2, 3}, {}, {-0.8f, 1.2f, 1}, {1, 1}, {0.3f, 0.1f}},
      {"under a left-facing parent",
       {-2, 6.2f},
       {0, 180, 0},
       {0.4f, 0.1f},
       {},
       {1, 1, 1},
       {1.2f, 0.3f},
       {0.6f, 0}},
      {"under a tilted parent",
       {1, 1},
       {0, 0, 30},
       {0.5f, 0.2f},
       {0, 0, -30},
       {1, 1, 1},
       {0.8f, 0.6f},
       {0.1f, 0.1f}},
  };
  for (const Case& c : cases) {
    GameObject* parent = engine.CreateObject("parent");
    parent->transform.SetPosition(c.parentAt);
    parent->transform.SetEulerAngles(c.parentTurn);
    GameObject* o = engine.CreateObject("piece", parent);
    o->transform.SetLocalPosition(c.at);
    o->transform.SetLocalEulerAngles(c.turn);
    o->transform.SetLocalScale(c.scale);
    auto* r = o->AddComponent<Renderer>();
    r->size = c.size;
    r->offset = c.offset;
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f}) {
        const Vec3 p =
            o->transform.TransformPoint({c.offset.x + sx * c.size.x, c.offset.y + sy * c.size.y});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
    EXPECT_EQ(r->bounds(), (Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y})) << c.what;
    Destroy(parent);
    engine.Tick();
  }
}

}  // namespace
}  // namespace sl::test
