// The tutorial's panels, the running lessons, the help pages and the menu's new buttons as
// the headless painter draws them, checked for structure. STRIKELINE_PICTURES=dir keeps
// the pictures for a person to look at.
#include <set>

#include "platform/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tutorial_harness.h"

namespace sl::test {
namespace {

// Pixel checks here compare channels or count colours instead of matching stored images, so a
// small change of shade passes while a missing or wrongly tinted part fails.
class TutorialPicture : public TutorialHarness {
 public:
  // A missing object, or one without a RectTransform, gives an empty Rect instead of a crash, so
  // the caller's own expectation has to catch it.
  Rect ScreenRectOf(const std::string& path) {
    GameObject* o = Find(path);
    RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->ScreenRect() : Rect{};
  }
  // Every shown text of the scene inside its own box, at the size the canvas draws it.
  void ExpectTextsFit(const std::string& where) {
    SCOPED_TRACE(where);
    // Only used to measure text, nothing is painted on it, so one pixel is enough.
    SoftwareCanvas measure(1, 1);
    for (Text* t : scene().FindObjectsOfType<Text>()) {
      if (!t->gameObject()->activeInHierarchy() || t->text.empty()) continue;
      const Rect r = t->GetComponent<RectTransform>()->ScreenRect();
      const Vec2 size = measure.MeasureText(t->text, static_cast<float>(t->fontSize));
      EXPECT_LE(size.x, r.w) << t->gameObject()->name << ": \"" << t->text << "\"";
      // Height has one pixel of slack; width has none.
      EXPECT_LE(size.y, r.h + 1) << t->gameObject()->name << ": \"" << t->text << "\"";
    }
  }
  SoftwareCanvas Look(const std::string& name) {
    ExpectTextsFit(name);
    return Shot(name);
  }
  // Counts distinct colours on every second pixel both ways, starting one pixel inside the edge to
  // keep the border out. A rectangle at x 100, 10 wide, is sampled at x 101, 103, 105 and 107.
  static std::size_t Colours(const SoftwareCanvas& c, Rect r) {
    std::set<std::uint32_t> seen;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; y += 2)
      for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.xMax()) - 1; x += 2) {
        const Rgba p = c.At(x, y);
        // Packs the channels into one key, so 255, 128, 0 becomes 0xFF8000; alpha is left out and
        // cannot make two colours differ.
        seen.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
      }
    return seen.size();
  }
};

TEST_F(TutorialPicture, EveryPanelAndLesson) {
  OpenTutorial();
  ASSERT_TRUE(WaitShown(kAttack));
  Look("tutorial_attack_panel");
  Tap(std::string(kAttack) + "/OKBtn");
  ASSERT_TRUE(TickUntil([&] { return bar()->canClick; }));
  Ticks(20);
  {
    // The bar's gold target and white marker are drawn where the bar's pieces stand.
    const SoftwareCanvas shot = Look("tutorial_ki_bar");
    auto at = [&](GameObject* o) {
      const Vec3 p = o->transform.position();
      // The size must equal that of the canvas in Shot, or the projected point would land on the
      // wrong pixel.
      return Camera2D::main()->WorldToScreen(p, 1280, 720);
    };
    const Vec2 gold = at(target()), white = at(marker());
    const Rgba g = shot.At(static_cast<int>(gold.x), static_cast<int>(gold.y));
    const Rgba w = shot.At(static_cast<int>(white.x), static_cast<int>(white.y));
    EXPECT_GT(g.r, 200);
    EXPECT_LT(g.b, 100) << "gold";
    // White sums to 765, so the three channels together may fall short by no more than 64.
    EXPECT_GT(w.r + w.g + w.b, 700) << "white";
  }
  // Space must be pressed while the marker is clear of the target, otherwise the miss pictures
  // below would never come up.
  ASSERT_TRUE(TickUntil([&] { return MarkerOffTarget(); }));
  Key("Space");
  Ticks(5);
  Look("tutorial_miss_verdict");
  ASSERT_TRUE(WaitShown(kAttack));
  Look("tutorial_miss_panel");
  Tap(std::string(kAttack) + "/OKBtn");
  // No wait for canClick as in the first round: a retry arms the bar at once, without the ready
  // announcement.
  ASSERT_TRUE(TickUntil([&] { return MarkerOnTarget(); }));
  Key("Space");
  Ticks(5);
  EXPECT_GT(Colours(Look("tutorial_hit_verdict"),
                    ScreenRectOf("Canvas/Hud/ResultTextControler/ResultSign")),
            3u)
      << "the verdict sign draws its picture";
  ASSERT_TRUE(WaitShown(kNext));
  Look("tutorial_next_panel");
  Tap(std::string(kNext) + "/NextBtn");
  Look("tutorial_defend_panel");
  Tap(std::string(kDefend) + "/OKBtn");
  Ticks(2);
  {
    // Left arrows are drawn blue, right ones orange; a repeated one turns green.
    const SoftwareCanvas shot = Look("tutorial_drill");
    for (int i = 0; i < 4; ++i) {
      const Rect r = ScreenRectOf(std::string(kDrill) + "/Arrow" + std::to_string(i));
      // Samples 12% in from the rectangle's corner, so an arrow 100 wide at x 200 is read at x
      // 212.
      const Rgba p =
          shot.At(static_cast<int>(r.x + r.w * 0.12f), static_cast<int>(r.y + r.h * 0.12f));
      SCOPED_TRACE(i);
      if (ArrowSide(i) == "left")
        EXPECT_GT(p.b, p.r);
      else
        EXPECT_GT(p.r, p.b);
    }
  }
  // The right side for the first arrow completes it; a wrong tap would leave the drill where it
  // was and the green check below would fail.
  TapSide(ArrowSide(0));
  Ticks(2);
  {
    const SoftwareCanvas shot = Look("tutorial_drill_one_done");
    const Rect r = ScreenRectOf(std::string(kDrill) + "/Arrow0");
    const Rgba p =
        shot.At(static_cast<int>(r.x + r.w * 0.12f), static_cast<int>(r.y + r.h * 0.12f));
    EXPECT_GT(p.g, p.r);
    EXPECT_GT(p.g, p.b);
  }
  Tap("Canvas/PauseBtn");
  Look("tutorial_paused");
  // The pause has to end before the help is opened, so that each is pictured on its own.
  Tap("Canvas/PausePanel/ResumeBtn");
  Tap("Canvas/HelpBtn");
  Ticks(2);
  Look("tutorial_help");
}

TEST_F(TutorialPicture, MenuButtonsOfferAndHelp) {
  Open();
  Look("tutorial_menu");
  Tap("Canvas/BtnGroup1/HelpBtn");
  EXPECT_GT(Colours(Look("tutorial_help_page0"), ScreenRectOf("Canvas/HelpPanel/Picture")), 6u)
      << "a picture on the page";
  Tap("Canvas/HelpPanel/NextBtn");
  Look("tutorial_help_page1");
  Tap("Canvas/HelpPanel/NextBtn");
  Look("tutorial_help_page2");
  Tap("Canvas/HelpPanel/CloseBtn");
  // Switched on directly, so the picture does not depend on the conditions under which the menu
  // makes the offer.
  Find("Canvas/TutorialOfferPanel")->SetActive(true);
  Ticks(1);
  Look("tutorial_offer");
}

}  // namespace
}  // namespace sl::test
