// The tutorial's panels, the running lessons, the help pages and the menu's new buttons as
// the headless painter draws them, checked for structure. STRIKELINE_PICTURES=dir keeps
// the pictures for a person to look at.
#include <set>

#include "platform/ui/rect_transform.h"
#include "tutorial_harness.h"

namespace sl::test {
namespace {

class TutorialPicture : public TutorialHarness {
 public:
  Rect ScreenRectOf(const std::string& path) {
    GameObject* o = Find(path);
    RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->ScreenRect() : Rect{};
  }
  static std::size_t Colours(const SoftwareCanvas& c, Rect r) {
    std::set<std::uint32_t> seen;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; y += 2)
      for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.xMax()) - 1; x += 2) {
        const Rgba p = c.At(x, y);
        seen.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
      }
    return seen.size();
  }
};

TEST_F(TutorialPicture, EveryPanelAndLesson) {
  OpenTutorial();
  ASSERT_TRUE(WaitShown(kAttack));
  Shot("tutorial_attack_panel");
  Tap(std::string(kAttack) + "/OKBtn");
  ASSERT_TRUE(TickUntil([&] { return bar()->canClick; }));
  Ticks(20);
  Shot("tutorial_ki_bar");
  ASSERT_TRUE(TickUntil([&] { return MarkerOffTarget(); }));
  Key("Space");
  Ticks(5);
  Shot("tutorial_miss_verdict");
  ASSERT_TRUE(WaitShown(kAttack));
  Shot("tutorial_miss_panel");
  Tap(std::string(kAttack) + "/OKBtn");
  ASSERT_TRUE(TickUntil([&] { return MarkerOnTarget(); }));
  Key("Space");
  ASSERT_TRUE(WaitShown(kNext));
  Shot("tutorial_next_panel");
  Tap(std::string(kNext) + "/NextBtn");
  Shot("tutorial_defend_panel");
  Tap(std::string(kDefend) + "/OKBtn");
  Ticks(2);
  Shot("tutorial_drill");
  TapSide(ArrowSide(0));
  Ticks(2);
  Shot("tutorial_drill_one_done");
  Tap("Canvas/PauseBtn");
  Shot("tutorial_paused");
  Tap("Canvas/PausePanel/ResumeBtn");
  Tap("Canvas/HelpBtn");
  Ticks(2);
  Shot("tutorial_help");
}

TEST_F(TutorialPicture, MenuButtonsOfferAndHelp) {
  Open();
  Shot("tutorial_menu");
  Tap("Canvas/BtnGroup1/HelpBtn");
  Shot("tutorial_help_page0");
  Tap("Canvas/HelpPanel/NextBtn");
  Shot("tutorial_help_page1");
  Tap("Canvas/HelpPanel/NextBtn");
  Shot("tutorial_help_page2");
  Tap("Canvas/HelpPanel/CloseBtn");
  Find("Canvas/TutorialOfferPanel")->SetActive(true);
  Ticks(1);
  Shot("tutorial_offer");
}

}  // namespace
}  // namespace sl::test
