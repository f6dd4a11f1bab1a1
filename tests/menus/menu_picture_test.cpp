// The menu and the selection panel drawn by the headless painter, checked for structure:
// the title, the buttons and the portraits stand where the scene puts them, and each
// portrait is its own fighter's. STRIKELINE_PICTURES=dir keeps the pictures.
#include <cstdlib>
#include <set>

#include "menu_harness.h"
#include "platform/headless/png_file.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "progress/roster.h"

namespace sl::test {
namespace {

class MenuPicture : public MenuHarness {
 public:
  SoftwareCanvas Shot(const std::string& name) {
    SoftwareCanvas canvas(1280, 720);
    PaintFrame(*engine, canvas);
    if (const char* dir = std::getenv("STRIKELINE_PICTURES")) {
      std::string error;
      EXPECT_TRUE(WritePng(canvas, std::string(dir) + "/" + name + ".png", error)) << error;
    }
    return canvas;
  }
  Rect ScreenRectOf(const std::string& path) {
    GameObject* o = Find(path);
    RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->ScreenRect() : Rect{};
  }
  // The distinct colours inside the box (every second pixel), up to 64.
  static std::set<std::uint32_t> Colours(const SoftwareCanvas& c, Rect r) {
    std::set<std::uint32_t> seen;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; y += 2)
      for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.xMax()) - 1; x += 2) {
        const Rgba p = c.At(x, y);
        seen.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
        if (seen.size() >= 64) return seen;
      }
    return seen;
  }
  static bool Near(Rgba p, Color c) {
    auto close = [](std::uint8_t a, float b) { return std::abs(a - b * 255) < 8; };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
  }
  static Rgba Middle(const SoftwareCanvas& c, Rect r) {
    return c.At(static_cast<int>(r.x + 6), static_cast<int>(r.y + 6));
  }
};

TEST_F(MenuPicture, TheFirstPageShowsTitleButtonsAndFighters) {
  Open({{"coin", 120}});
  const SoftwareCanvas shot = Shot("menu");
  EXPECT_GT(Colours(shot, {0, 0, 1280, 720}).size(), 20u) << "not a blank picture";
  // The title's letters: more than the background in its box.
  EXPECT_GT(Colours(shot, ScreenRectOf("Canvas/Title")).size(), 1u);
  // Buttons are drawn in their own colour at their place (a corner inside the frame).
  const Color play = Find("Canvas/BtnGroup1/PlayBtn")->GetComponent<Image>()->GetColor();
  EXPECT_TRUE(Near(Middle(shot, ScreenRectOf("Canvas/BtnGroup1/PlayBtn")), play));
  const Color quit = Find("Canvas/BtnGroup1/QuitBtn")->GetComponent<Image>()->GetColor();
  EXPECT_TRUE(Near(Middle(shot, ScreenRectOf("Canvas/BtnGroup1/QuitBtn")), quit));
  // Each hero portrait is drawn: many colours where the figure stands.
  EXPECT_GT(Colours(shot, ScreenRectOf("Canvas/HeroLeft")).size(), 4u);
  EXPECT_GT(Colours(shot, ScreenRectOf("Canvas/HeroRight")).size(), 4u);
}

TEST_F(MenuPicture, TheSelectionPanelShowsEveryFighterAndTheLockedOnesBadges) {
  Open();
  OpenMode("SoloBtn");
  const SoftwareCanvas shot = Shot("selection");
  std::set<std::set<std::uint32_t>> portraits;
  for (int i = 0; i < RosterSize(); ++i) {
    SCOPED_TRACE(i);
    const std::set<std::uint32_t> colours = Colours(shot, ScreenRectOf(Fighter(i) + "/Icon"));
    EXPECT_GT(colours.size(), 4u) << "a portrait, not an empty box";
    portraits.insert(colours);
    EXPECT_EQ(BadgeShown(i), i >= 5 && !IsOpponentOnly(i));
  }
  EXPECT_EQ(portraits.size(), static_cast<std::size_t>(RosterSize()))
      << "every fighter has its own portrait";
  // The locked fighters' badges are drawn over the bottom of their buttons.
  const Rect badge = ScreenRectOf(Fighter(6) + "/Badge");
  EXPECT_GT(Colours(shot, badge).size(), 2u) << "lock, coin and price";

  Touch(Fighter(6));  // locked, and the coins do not buy it
  Shot("selection_too_dear");
  Touch(Fighter(13));  // an opponent only, refused for the player's fighter
  const SoftwareCanvas refused = Shot("selection_opponent_only");
  EXPECT_GT(Colours(refused, ScreenRectOf(Fighter(13) + "/OpponentOnly/Label")).size(), 2u)
      << "the mark is drawn";
  EXPECT_GT(Colours(refused, ScreenRectOf(Panel("Message"))).size(), 2u) << "and the message";
  for (const char* step : {"SingleGroup/NextPlayerBtn", "SingleGroup/NextEnemyBtn"})
    Touch(Panel(step));
  const SoftwareCanvas stages = Shot("stages");
  for (int i = 0; i < 5; ++i)
    EXPECT_GT(Colours(stages, ScreenRectOf(Stage(i) + "/Icon")).size(), 3u) << "stage " << i;
}

// The team walk and the ranking notice, for a person to look at.
TEST_F(MenuPicture, TeamSlotsAndTheRankingNotice) {
  Open();
  OpenMode("TeamBtn");
  Touch(Fighter(3));
  Touch(Panel("TeamGroup/NextPlayerTeamBtn"));
  Touch(Fighter(1));
  const SoftwareCanvas team = Shot("selection_team");
  // The slot being chosen is drawn in its own frame colour, apart from the confirmed one.
  EXPECT_FALSE(Middle(team, ScreenRectOf(Panel("TeamGroup/Team0"))) ==
               Middle(team, ScreenRectOf(Panel("TeamGroup/Team1"))));
  Touch(Panel("BackBtn"));
  Tap("Canvas/BtnGroup2/BackBtn");
  Touch("Canvas/BtnGroup1/LeaderboardBtn");
  const SoftwareCanvas menu = Shot("menu_ranking");
  EXPECT_GT(Colours(menu, ScreenRectOf("Canvas/BtnGroup1/LeaderboardBtn/Notice")).size(), 2u);
  Tap("Canvas/BtnGroup1/SettingsBtn");
  Tap("Canvas/SettingsPanel/TouchControlsBtn");
  Shot("settings");
  EXPECT_EQ(TextOf("Canvas/SettingsPanel/TouchControlsBtn/Label"), "TOUCH BUTTONS: ON");
  EXPECT_EQ(Stored("touchControls"), 1);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {

// The settings panel with its difficulty rows, each inside the panel's box.
TEST_F(MenuPicture, TheSettingsPanelHoldsItsRowsInsideItsBox) {
  Open();
  Tap("Canvas/BtnGroup1/SettingsBtn");
  Shot("settings");
  const Rect box = ScreenRectOf("Canvas/SettingsPanel/Box");
  for (const char* row : {"Title", "SoundToggle", "MusicToggle", "AiLevel", "AiRising", "OKBtn"}) {
    const Rect r = ScreenRectOf(std::string("Canvas/SettingsPanel/") + row);
    EXPECT_GE(r.y, box.y) << row;
    EXPECT_LE(r.yMax(), box.yMax()) << row;
  }
}

}  // namespace sl::test
