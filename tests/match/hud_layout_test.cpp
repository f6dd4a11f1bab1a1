// The battle screen's layout from its own data: no two shown widgets overlap, at 16:9, at
// the widest phone shape and at 4:3, with every training tool, the drill and the overlay open, and
// on each panel over the match. A label on its button and a plain backing under what it holds are
// the only rectangles allowed to meet.
#include <gtest/gtest.h>

#include <functional>

#include "match/battle_harness.h"
#include "match/training_tools.h"
#include "platform/camera.h"
#include "platform/collider2d.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tutorial/drill_button.h"

namespace sl::test {
namespace {

struct Widget {
  std::string path;
  Rect rect;
  bool backing;  // an image that only sits under others
  const GameObject* object;
};

bool IsAncestor(const GameObject* a, const GameObject* b) {
  for (const GameObject* p = b ? b->parent() : nullptr; p; p = p->parent())
    if (p == a) return true;
  return false;
}

// The nearest ancestor that is itself a drawn widget: parts of one widget may overlap.
const GameObject* OwningWidget(const GameObject* o) {
  for (const GameObject* p = o ? o->parent() : nullptr; p; p = p->parent())
    if (p->GetComponent<RectTransform>() && (p->GetComponent<Image>() || p->GetComponent<Text>()))
      return p;
  return nullptr;
}

bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
         inner.yMax() <= outer.yMax();
}

bool Meet(const Rect& a, const Rect& b) {  // edges that only touch do not count
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class HudLayoutTest : public BattleHarness {
 protected:
  // The shown widgets under root, in groups: a panel covering the whole screen starts a
  // group of its own, since it hides what lies under it.
  void Collect(const GameObject& o, const std::string& path, const CanvasLayout& layout,
               std::vector<Widget>& group, std::vector<std::vector<Widget>>& groups) {
    if (!o.activeInHierarchy()) return;
    std::vector<Widget>* into = &group;
    std::vector<Widget> own;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    const Image* image = o.GetComponent<Image>();
    const bool hasText = o.GetComponent<Text>() != nullptr;
    if (rt) {
      const Rect r = rt->CanvasRect(layout);
      const bool whole = r.w >= layout.size.x - 0.5f && r.h >= layout.size.y - 0.5f;
      if (whole && image) {
        into = &own;  // a panel over the match
      } else if (!whole && (image || hasText)) {
        const bool backing =
            image && !hasText && !o.GetComponent<Button>() && !o.GetComponent<Slider>();
        group.push_back({path, r, backing, &o});
      }
    }
    for (const auto& child : o.children())
      Collect(*child, path + "/" + child->name, layout, *into, groups);
    if (!own.empty()) groups.push_back(std::move(own));
  }

  // "a / b" for every pair of widgets that overlap where neither may.
  std::vector<std::string> Overlaps(int width, int height) {
    engine->input().SetScreenSize(width, height);
    const CanvasLayout layout = CanvasLayout::ForScreen(width, height);
    std::vector<std::vector<Widget>> groups;
    std::vector<Widget> main;
    GameObject* canvas = scene().Find("Canvas");
    EXPECT_NE(canvas, nullptr);
    if (!canvas) return {};
    Collect(*canvas, "Canvas", layout, main, groups);
    groups.push_back(std::move(main));
    std::vector<std::string> faults;
    for (const std::vector<Widget>& g : groups)
      for (std::size_t i = 0; i < g.size(); ++i)
        for (std::size_t j = i + 1; j < g.size(); ++j) {
          const Widget &a = g[i], &b = g[j];
          if (!Meet(a.rect, b.rect)) continue;
          if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
          const GameObject* owner = OwningWidget(a.object);
          if (owner && owner == OwningWidget(b.object)) continue;
          if ((a.backing && Contains(a.rect, b.rect)) || (b.backing && Contains(b.rect, a.rect)))
            continue;
          faults.push_back(a.path + " / " + b.path);
        }
    // Every widget inside the screen, too.
    for (const std::vector<Widget>& g : groups)
      for (const Widget& w : g)
        if (!Contains({0, 0, layout.size.x, layout.size.y}, w.rect))
          faults.push_back(w.path + " leaves the screen");
    return faults;
  }

  void ExpectNoOverlap(const char* what) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1280, 590}, std::pair{1024, 768}}) {
      SCOPED_TRACE(std::string(what) + " at " + std::to_string(w) + "x" + std::to_string(h));
      const std::vector<std::string> faults = Overlaps(w, h);
      EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
  }
};

TEST_F(HudLayoutTest, TrainingWithEveryToolOpenHasNoOverlap) {
  StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 1}});
  Seconds(2);  // past the ready announcement
  auto* tools = scene().FindObjectOfType<TrainingTools>();
  ASSERT_NE(tools, nullptr);
  tools->ToggleOverlay();
  Tap("Canvas/TrainingDrill/DrillBtn");
  Ticks(30);
  ASSERT_TRUE(Shown("Canvas/TrainingDrill/Drill/Arrow0")) << "the drill is running";
  ASSERT_TRUE(Shown("Canvas/Training/Readouts/FrameData"));
  ASSERT_TRUE(Shown("Canvas/RefreshPositionBtn"));
  ExpectNoOverlap("training");
  Press("Canvas/PauseBtn");
  Ticks(1);
  ASSERT_TRUE(Shown("Canvas/PausePanel/ComputerLevel"));
  ExpectNoOverlap("training, paused");
}

TEST_F(HudLayoutTest, TeamAndTheResultPanelHaveNoOverlap) {
  StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 1}, {"char2", 2}, {"char3", 3}});
  Seconds(2);
  ExpectNoOverlap("team");
  KnockOut(Enemy(0));
  KnockOut(Enemy(1));
  Seconds(4);
  ASSERT_TRUE(Shown("Canvas/GameOverPanel"));
  ExpectNoOverlap("result");
}

// Every touch button stays under the fighters' ground line, on every screen shape: none
// covers a fighter standing on the stage.
TEST_F(HudLayoutTest, TouchButtonsStayUnderTheGroundLine) {
  Solo(0, 1);
  Seconds(2);
  const Camera2D* cam = Camera2D::main();
  ASSERT_NE(cam, nullptr);
  // The feet: the lowest point of the fighter's body.
  const float ground = Player(0)->GetComponent<Collider2D>()->bounds().min.y;
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1280, 590}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine->input().SetScreenSize(w, h);
    const CanvasLayout layout = CanvasLayout::ForScreen(w, h);
    const float line = cam->WorldToScreen({0, ground, 0}, w, h).y;  // pixels from the bottom
    int buttons = 0;
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
      if (o.GetComponent<Button>()) {
        ++buttons;
        const Rect r = layout.ToScreen(o.GetComponent<RectTransform>()->CanvasRect(layout));
        EXPECT_LT(r.yMax(), line) << o.name;
      }
      for (const auto& c : o.children()) visit(*c);
    };
    visit(*scene().Find("Canvas/Controls"));
    EXPECT_EQ(buttons, 10);
  }
}

// The check itself: a widget moved onto another is caught.
TEST_F(HudLayoutTest, AnOverlapMadeOnPurposeIsFound) {
  Solo(0, 1);
  Seconds(2);
  EXPECT_TRUE(Overlaps(1280, 720).empty());
  RectTransform* coins = scene().Find("Canvas/CoinBalance")->GetComponent<RectTransform>();
  coins->anchoredPosition = {0, -20};  // onto the pause button
  const std::vector<std::string> faults = Overlaps(1280, 590);
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_NE(faults[0].find("Canvas/CoinBalance"), std::string::npos);
  EXPECT_NE(faults[0].find("Canvas/PauseBtn"), std::string::npos);
}

}  // namespace
}  // namespace sl::test
