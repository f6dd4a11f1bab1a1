// The battle drawn by the headless painter: the picture is checked for structure (the
// fighters, the bars and the buttons stand where the scene puts them), not pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "battle_harness.h"
#include "platform/camera.h"
#include "platform/collider2d.h"
#include "platform/headless/frame_png.h"
#include "platform/headless/png_file.h"
#include "platform/particles.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "platform/ui/image.h"

namespace sl::test {
namespace {

class BattlePicture : public BattleHarness {
 protected:
  SoftwareCanvas Shot(const std::string& name) {
    SoftwareCanvas canvas(1280, 720);
    PaintFrame(*engine, canvas);
    // STRIKELINE_PICTURES=dir keeps the pictures for a person to look at.
    if (const char* dir = std::getenv("STRIKELINE_PICTURES")) {
      std::string error;
      EXPECT_TRUE(WritePng(canvas, std::string(dir) + "/" + name + ".png", error)) << error;
    }
    return canvas;
  }
  // How many pixels of the box differ from the colour most of them share... kept simple:
  // how many distinct colours the box holds.
  static int Colours(const SoftwareCanvas& c, Rect r) {
    std::vector<Rgba> seen;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += 2)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += 2) {
        const Rgba p = c.At(x, y);
        if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
        if (seen.size() > 64) return 64;
      }
    return static_cast<int>(seen.size());
  }
  // The fighter's body box on the screen.
  Rect OnScreen(PlayerController* p) {
    const Bounds2 b = p->GetComponent<BoxCollider2D>()->bounds();
    return Camera2D::main()->WorldRectToScreen({b.min.x, b.min.y, b.size().x, b.size().y}, 1280,
                                               720);
  }
  // Whether the figure covers the box's middle: its centre pixel differs from the same
  // place drawn without fighters.
  bool FigureAt(const SoftwareCanvas& with, const SoftwareCanvas& without, Rect r) {
    int differ = 0;
    for (int k = 0; k < 9; ++k) {
      const int x = static_cast<int>(r.x + r.w * (0.3f + 0.2f * (k % 3)));
      const int y = static_cast<int>(r.y + r.h * (0.3f + 0.2f * (k / 3)));
      differ += !(with.At(x, y) == without.At(x, y));
    }
    return differ >= 3;
  }
};

TEST_F(BattlePicture, FirstSecondAndMidFightShowFightersBarsAndButtons) {
  Solo(0, 1, 1);
  Seconds(1);
  SoftwareCanvas first = Shot("battle_first_second");
  PlayerController* player = Player(0);
  PlayerController* enemy = Enemy(0);
  ASSERT_TRUE(player && enemy);

  // The same frame without the fighters tells their pixels from the stage's.
  player->gameObject()->SetActive(false);
  enemy->gameObject()->SetActive(false);
  SoftwareCanvas empty(1280, 720);
  PaintFrame(*engine, empty);
  player->gameObject()->SetActive(true);
  enemy->gameObject()->SetActive(true);
  EXPECT_TRUE(FigureAt(first, empty, OnScreen(player))) << "the player's figure";
  EXPECT_TRUE(FigureAt(first, empty, OnScreen(enemy))) << "the opponent's figure";

  EXPECT_GT(Colours(first, {0, 0, 1280, 720}), 20) << "not a blank picture";
  // Every shown button with a picture or colour is drawn where its rectangle is.
  for (Button* b : scene().FindObjectsOfType<Button>()) {
    if (!b->GetComponent<Image>()) continue;
    const Rect r = b->rectTransform()->ScreenRect();
    SCOPED_TRACE(b->gameObject()->name);
    EXPECT_GT(Colours(first, r), 1) << "the button shows";
  }

  // Mid-fight: the player strikes the opponent; the blow's spark shows on its body.
  const Vec3 at = enemy->gameObject()->transform.position();
  player->gameObject()->transform.SetPosition({at.x - 0.9f, at.y, 0});
  const float before = enemy->health;
  for (int i = 0; i < 120 && enemy->health == before; ++i) {
    player->StartDoingCombo();
    Ticks(1);
  }
  ASSERT_LT(enemy->health, before) << "the blow landed";
  Ticks(3);
  SoftwareCanvas mid = Shot("battle_mid_fight");
  EXPECT_GT(Colours(mid, {0, 0, 1280, 720}), 20);
  EXPECT_GT(engine->activeScene().FindObjectsOfType<ParticleSystem>().size(), 0u) << "a spark";
}

// Portrait, name, health bar and defend bar of each side stand apart: none hides another.
TEST_F(BattlePicture, HudPiecesStandApartAndNameTheFighters) {
  Solo(2, 5, 2);
  Seconds(1);
  Shot("battle_hud");
  const std::vector<std::string> pieces = {"Canvas/Portraits/PlayerFrame",
                                           "Canvas/Portraits/PlayerName",
                                           "Canvas/Hud/PlayerHealthBar",
                                           "Canvas/Hud/PlayerDefendBar",
                                           "Canvas/Portraits/EnemyFrame",
                                           "Canvas/Portraits/EnemyName",
                                           "Canvas/Hud/EnemyHealthBar",
                                           "Canvas/PauseBtn",
                                           "Canvas/CoinBalance"};
  std::vector<Rect> rects;
  for (const std::string& path : pieces) {
    GameObject* o = scene().Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    rects.push_back(o->GetComponent<RectTransform>()->ScreenRect());
  }
  for (std::size_t i = 0; i < rects.size(); ++i)
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      const Rect& a = rects[i];
      const Rect& b = rects[j];
      const bool overlap = a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
      EXPECT_FALSE(overlap) << pieces[i] << " and " << pieces[j];
    }
  EXPECT_EQ(TextAt("Canvas/Portraits/PlayerName"), "OSKEL");
  EXPECT_EQ(TextAt("Canvas/Portraits/EnemyName"), "GLASSEN");
  EXPECT_EQ(TextAt("Canvas/Hud/PlayerHealthBar/Label"), "HEALTH");
}

// Every button a panel shows says what it does: a picture and a label on it.
TEST_F(BattlePicture, PanelButtonsCarryAPictureAndALabel) {
  Solo(0, 1, 1);
  Seconds(2);
  struct Case {
    const char* panel;
    std::function<void()> open;
  };
  const std::vector<Case> cases = {
      {"PausePanel", [&] { controller()->Pause(); }},
      {"HelpPanel", [&] { controller()->ShowHelpPanel(); }},
      {"GameOverPanel", [&] { KnockOut(Enemy(0)); }},
      {"DoubleCoinPanel", [&] { controller()->RewardVideoBtnClick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    c.open();
    Seconds(3);
    const std::string path = std::string("Canvas/") + c.panel;
    ASSERT_TRUE(Shown(path));
    Shot(std::string("panel_") + c.panel);
    int buttons = 0;
    std::vector<Button*> found;
    std::function<void(const GameObject&)> collect = [&](const GameObject& o) {
      for (Button* b : o.GetComponents<Button>()) found.push_back(b);
      for (auto& child : o.children()) collect(*child);
    };
    collect(*scene().Find(path));
    for (Button* b : found) {
      SCOPED_TRACE(b->gameObject()->name);
      ++buttons;
      const Image* img = b->GetComponent<Image>();
      ASSERT_NE(img, nullptr);
      EXPECT_EQ(img->sprite.rfind("wide_", 0), 0u) << "a wide button with its sign";
      const GameObject* label = b->gameObject()->FindChild("Label");
      ASSERT_NE(label, nullptr);
      ASSERT_NE(label->GetComponent<Text>(), nullptr);
      EXPECT_FALSE(label->GetComponent<Text>()->text.empty());
    }
    EXPECT_GE(buttons, 1);
    if (std::string(c.panel) == "PausePanel") controller()->Resume();
    if (std::string(c.panel) == "HelpPanel") controller()->HideHelpPanel();
  }
}

// The training overlay: body boxes drawn round the fighters, the readouts and the input strip.
TEST_F(BattlePicture, TrainingOverlayOutlinesTheFightersAndShowsItsReadouts) {
  StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 1}});
  spawner()->StartGame();
  Seconds(1);
  Key("O");  // the overlay
  PlayerController* player = Player(0);
  PlayerController* enemy = Enemy(0);
  ASSERT_TRUE(player && enemy);
  enemy->gameObject()->transform.SetPosition(
      {player->gameObject()->transform.position().x + 0.6f * player->attackLength,
       enemy->gameObject()->transform.position().y, 0});
  Ticks(20);
  for (int i = 0; i < 2; ++i) {
    engine->input().Push(InputEvent::KeyDown("A"));
    Ticks(1);
    engine->input().Push(InputEvent::KeyUp("A"));
    Ticks(40);
  }
  const SoftwareCanvas shot = Shot("training_overlay");
  ASSERT_TRUE(Shown("Canvas/Training/Readouts"));
  EXPECT_NE(TextAt("Canvas/Training/Readouts/FrameData"), "");
  // The left edge of each body box is drawn in the boxes' green.
  for (PlayerController* p : {player, enemy}) {
    const Rect r = OnScreen(p);
    int green = 0;
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.yMax()) - 2; y += 3) {
      const Rgba c = shot.At(static_cast<int>(std::lround(r.x)) + 1, y);
      green += c.g > 200 && c.r < 120 && c.b < 150;
    }
    EXPECT_GT(green, 3) << NameOf(p);
  }
  // The newest input of the strip shows its icon.
  bool icon = false;
  for (int i = 0; i < 10; ++i) {
    GameObject* o = scene().Find("Canvas/Training/Readouts/Icon" + std::to_string(i));
    if (Image* img = o ? o->GetComponent<Image>() : nullptr; img && img->sprite == "btn_attack")
      icon = true;
  }
  EXPECT_TRUE(icon) << "the attack is not in the input strip";
}

TEST_F(BattlePicture, TheScreenshotFileHoldsTheFrame) {
  Solo(2, 3, 2);
  Seconds(0.5);
  const std::string path = folder / "shot.png";
  std::string error;
  ASSERT_TRUE(RenderFrameToPng(*engine, path, error)) << error;
  SoftwareCanvas back(1, 1);
  ASSERT_TRUE(ReadPng(path, back, error)) << error;
  EXPECT_EQ(back.width(), engine->input().screenWidth());
  SoftwareCanvas direct(engine->input().screenWidth(), engine->input().screenHeight());
  PaintFrame(*engine, direct);
  for (int k = 0; k < 50; ++k) {
    const int x = (k * 97) % direct.width(), y = (k * 53) % direct.height();
    EXPECT_EQ(back.At(x, y), direct.At(x, y)) << x << "," << y;
  }
  EXPECT_FALSE(RenderFrameToPng(*engine, folder / "no/such/dir/shot.png", error));
  EXPECT_NE(error.find("no/such/dir/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace sl::test
