// The whole game in its real window on a virtual display: mouse clicks go through the
// window's own event queue, from the menu through the solo picks into a match (the player's
// fighter steered by the AI), the result, back to the menu and out through its quit button.
// Skipped, saying why, only when no virtual display can be started.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "ai/autoplay.h"
#include "fighter/player_controller.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/game_data.h"
#include "match/player_spawner.h"
#include "menus/game_start.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/debug_lines.h"
#include "platform/engine.h"
#include "platform/game_font.h"
#include "platform/headless/png_file.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "platform/store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/window_module.h"
#include "progress/roster.h"
#include "support/saved_world.h"
#include "support/virtual_display.h"
#include "tutorial/arrow_script.h"
#include "tutorial/ki_bar.h"
#include "tutorial/move_list.h"

// The display libraries keep allocations past the end whose frames cannot be named (they
// are unloaded by then), so leaks are not checked here; the headless tests run the same game
// code with the leak check on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace sl::test {
namespace {

// Runs in every tick: waits for each step's moment, then clicks where its widget is drawn.
class ClickScript : public Component {
  SL_COMPONENT(ClickScript, Component)
 public:
  struct Step {
    std::string note;
    std::function<bool()> ready;          // the moment has come
    std::string click;                    // a widget path in the active scene, or none
    std::function<void()> act = nullptr;  // or something done instead
    std::function<Vec2()> at = nullptr;   // or a click at this screen point (origin bottom left)
  };
  std::vector<Step> steps;
  std::size_t next = 0;
  int waited = 0;
  bool pressed = false;
  std::string failure;

  void Update() override {
    if (next >= steps.size() || !failure.empty()) return;
    if (pressed) {  // the button goes up the tick after it went down
      Mouse(SDL_MOUSEBUTTONUP);
      pressed = false;
      ++next;
      waited = 0;
      return;
    }
    Step& s = steps[next];
    if (++waited > 60 * 90) {
      failure = "waited too long for: " + s.note;
      Application::Quit();
      return;
    }
    if (!s.ready()) return;
    if (s.act) {
      s.act();
      ++next;
      waited = 0;
      return;
    }
    if (s.at) {
      at_ = s.at();
      Mouse(SDL_MOUSEBUTTONDOWN);
      pressed = true;
      return;
    }
    GameObject* o = Engine::Current().activeScene().Find(s.click);
    RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt || !o->activeInHierarchy()) return;
    const Rect r = rt->ScreenRect();
    at_ = {r.x + r.w / 2, r.y + r.h / 2};
    Mouse(SDL_MOUSEBUTTONDOWN);
    pressed = true;
  }

 private:
  // A left click at the widget's middle, in window coordinates (origin top left).
  void Mouse(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.which = 0;
    if (SDL_Window* w = SDL_GetMouseFocus() ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus())
      e.button.windowID = SDL_GetWindowID(w);
    const int height = Engine::Current().input().screenHeight();
    e.button.x = static_cast<int>(at_.x);
    e.button.y = height - static_cast<int>(at_.y);
    SDL_PushEvent(&e);
  }
  Vec2 at_;
};

SL_DEFINE_COMPONENT(ClickScript) {}

bool Shown(const std::string& path) {
  GameObject* o = Engine::Current().activeScene().Find(path);
  return o && o->activeInHierarchy();
}
int SceneIndex() { return Engine::Current().activeScene().buildIndex(); }

TEST(MenuWindow, MenuToMatchAndBackByMouseInTheRealWindow) {
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << display.why();
  display.UseForSdl();

  TempFolder folder;
  Store store(folder.path());
  store.SetInt("coin", 60);
  Engine engine(EngineConfig{11, false});
  engine.SetStore(&store);
  Application::ResetQuit();

  ClickScript* script = nullptr;
  int coinsAtResult = -1;
  const std::string P = "Canvas/SelectCharPanel/";
  auto onMenu = [] { return SceneIndex() == 0 && Shown("Canvas/BtnGroup1/PlayBtn"); };
  auto playing = [] {
    GameController* c = GameController::Instance.get();
    return SceneIndex() == 1 && c && c->state() == GameState::Playing && PlayerSpawner::instance &&
           PlayerSpawner::instance->characterHolder &&
           PlayerSpawner::instance->characterHolder->Enemy(0);
  };
  auto always = [] { return true; };

  std::vector<std::string> errors;
  WindowHooks hooks;
  hooks.onStarted = [&] {
    ASSERT_TRUE(StartGameAtMenu(engine, errors)) << errors.front();
    GameObject* driver = engine.CreateObject("ClickScript");
    engine.DontDestroyOnLoad(driver);
    script = driver->AddComponent<ClickScript>();
    script->steps = {
        // The window's picture of the menu is taken first, at half a second.
        {"the menu", [&] { return onMenu() && engine.frameCount() >= 45; },
         "Canvas/BtnGroup1/PlayBtn"},
        {"the mode page", [] { return Shown("Canvas/BtnGroup2/SoloBtn"); },
         "Canvas/BtnGroup2/SoloBtn"},
        {"the panel", [&] { return Shown(P + "CharactersPanel/Char1"); },
         P + "CharactersPanel/Char1"},
        {"player picked", always, P + "SingleGroup/NextPlayerBtn"},
        {"opponent step", [&] { return Shown(P + "SingleGroup/NextEnemyBtn"); },
         P + "CharactersPanel/Char3"},
        {"opponent picked", always, P + "SingleGroup/NextEnemyBtn"},
        {"the stages", [&] { return Shown(P + "StagePanel/Stage2"); }, P + "StagePanel/Stage2"},
        {"stage picked", always, P + "StartGameBtn"},
        {"the match", playing, "",
         [] {
           // The AI steers the player's fighter; an opponent on its last breath ends it soon.
           ASSERT_TRUE(AutoplayLeadFighter());
           CharacterHolder* h = PlayerSpawner::instance->characterHolder.get();
           h->Player(0)->health = 100000;
           h->Enemy(0)->health = 1;
         }},
        {"the result", [] { return SceneIndex() == 1 && Shown("Canvas/GameOverPanel/QuitBtn"); },
         "", [&] { coinsAtResult = store.GetInt("coin"); }},
        {"quit the result", always, "Canvas/GameOverPanel/QuitBtn"},
        {"back on the menu", onMenu, "Canvas/BtnGroup1/QuitBtn"},
    };
  };
  hooks.onQuit = [&] { store.Flush(); };

  WindowOptions options;
  options.pace = kWindowTestPace;
  options.quitAfterSeconds = 180;  // a safety net: the script quits long before
  // STRIKELINE_PICTURES=dir keeps the window's picture for a person to look at.
  const char* keep = std::getenv("STRIKELINE_PICTURES");
  options.screenshotFile = keep ? std::string(keep) + "/window_menu.png" : folder / "menu.png";
  options.screenshotAtSeconds = 0.5;
  options.quitAfterScreenshot = false;  // the walk goes on after the picture
  std::string message;
  const WindowResult result = OpenWindow(engine, options, hooks, message);
  Log::SetEcho(true);
  ASSERT_EQ(result, WindowResult::Closed) << message;
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->failure, "");
  EXPECT_EQ(script->next, script->steps.size())
      << "stopped before: "
      << (script->next < script->steps.size() ? script->steps[script->next].note : "");
  EXPECT_TRUE(Application::quitRequested()) << "the menu's quit button closed the window";

  // The picks and the coins paid for the win are in the store for the next start.
  Store after(folder.path());
  EXPECT_EQ(after.GetInt("mode"), 1);
  EXPECT_EQ(after.GetInt("IsTraining"), 0);
  EXPECT_EQ(after.GetInt("playerIndex"), 1);
  EXPECT_EQ(after.GetInt("enemyIndex"), 3);
  EXPECT_EQ(after.GetInt("stage"), 2);
  EXPECT_EQ(after.GetInt("coin"), 160) << "a solo win pays 100";
  EXPECT_EQ(coinsAtResult, 60) << "paid when the result is left, not before";

  // The window's own picture of the menu: the play button stands where the scene puts it.
  SoftwareCanvas shot(1, 1);
  std::string error;
  ASSERT_TRUE(ReadPng(options.screenshotFile, shot, error)) << error;
  ASSERT_EQ(shot.width(), 1280);
  ASSERT_EQ(shot.height(), 720);
  const Rgba play = shot.At(640, 720 / 2 + 40);  // the play button's middle
  EXPECT_GT(play.r, 180) << int(play.r) << " " << int(play.g) << " " << int(play.b);
  EXPECT_LT(play.b, 100);
  const Rgba background = shot.At(640, 700);  // above the title
  EXPECT_LT(background.r, 40) << int(background.r) << " " << int(background.g) << " "
                              << int(background.b);
  Application::ResetQuit();
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// The selection panel as the window shows it, opened by mouse: every fighter's portrait and
// the locked fighters' badges are in the window's own picture.
TEST(MenuWindowPicture, TheSelectionPanelInTheWindow) {
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << display.why();
  display.UseForSdl();
  TempFolder folder;
  Store store(folder.path());
  Engine engine(EngineConfig{5, false});
  engine.SetStore(&store);
  Application::ResetQuit();

  std::vector<Rect> icons, badges;
  std::vector<std::string> errors;
  WindowHooks hooks;
  hooks.onStarted = [&] {
    ASSERT_TRUE(StartGameAtMenu(engine, errors)) << errors.front();
    GameObject* driver = engine.CreateObject("ClickScript");
    engine.DontDestroyOnLoad(driver);
    auto* script = driver->AddComponent<ClickScript>();
    const std::string P = "Canvas/SelectCharPanel/CharactersPanel/";
    script->steps = {
        {"the menu", [] { return Shown("Canvas/BtnGroup1/PlayBtn"); }, "Canvas/BtnGroup1/PlayBtn"},
        {"the mode page", [] { return Shown("Canvas/BtnGroup2/SoloBtn"); },
         "Canvas/BtnGroup2/SoloBtn"},
        // The picture is taken at 1.5 s; the panel stands still until then.
        {"the picture", [&engine] { return engine.frameCount() > 100; }, "",
         [&icons, &badges, P] {
           for (int i = 0; i < kRosterFighterCount; ++i) {
             const std::string b = P + "Char" + std::to_string(i);
             auto rectOf = [](const std::string& path) {
               GameObject* o = Engine::Current().activeScene().Find(path);
               return o && o->activeInHierarchy() ? o->GetComponent<RectTransform>()->ScreenRect()
                                                  : Rect{};
             };
             icons.push_back(rectOf(b + "/Icon"));
             badges.push_back(rectOf(b + "/Badge"));
           }
           Application::Quit();
         }},
    };
  };
  WindowOptions options;
  options.pace = kWindowTestPace;
  options.quitAfterSeconds = 60;
  const char* keep = std::getenv("STRIKELINE_PICTURES");
  options.screenshotFile =
      keep ? std::string(keep) + "/window_selection.png" : folder / "selection.png";
  options.screenshotAtSeconds = 1.5;
  options.quitAfterScreenshot = false;  // the script quits once it has the widgets' places
  std::string message;
  const WindowResult result = OpenWindow(engine, options, hooks, message);
  Log::SetEcho(true);
  Application::ResetQuit();
  ASSERT_EQ(result, WindowResult::Closed) << message;
  ASSERT_EQ(icons.size(), std::size_t(kRosterFighterCount));

  SoftwareCanvas shot(1, 1);
  std::string error;
  ASSERT_TRUE(ReadPng(options.screenshotFile, shot, error)) << error;
  auto colours = [&shot](const Rect& r) {
    std::set<std::uint32_t> seen;
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.yMax()) - 2; y += 2)
      for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.xMax()) - 2; x += 2) {
        const Rgba p = shot.At(x, y);
        seen.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
      }
    return seen.size();
  };
  for (int i = 0; i < kRosterFighterCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(colours(icons[i]), 4u) << "a portrait in the window";
    const bool forSale = i >= 5 && !IsOpponentOnly(i);
    EXPECT_EQ(badges[i].w > 0, forSale) << "fighters 5 to 12 are for sale";
    if (forSale) {
      EXPECT_GT(colours(badges[i]), 2u) << "lock, coin and price";
    }
  }

  // The headless picture of the same frame shows what the window showed: the same letters
  // in the title and on the buttons, not a stand-in font.
  SoftwareCanvas headless(shot.width(), shot.height());
  PaintFrame(engine, headless);
  if (keep) WritePng(headless, std::string(keep) + "/headless_selection.png", error);
  for (const char* path : {"Canvas/SelectCharPanel/CharactersPanel/Title",
                           "Canvas/SelectCharPanel/SingleGroup/NextPlayerBtn",
                           "Canvas/SelectCharPanel/CharactersPanel/Char3/Name"}) {
    SCOPED_TRACE(path);
    const Rect r = engine.activeScene().Find(path)->GetComponent<RectTransform>()->ScreenRect();
    int differ = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        const Rgba a = shot.At(x, y), b = headless.At(x, y);
        ++all;
        differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 96;
      }
    EXPECT_LT(differ * 50, all) << differ << " of " << all << " pixels differ";
  }
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// The tutorial by mouse in the real window: the menu's button, the attack lesson (OK, a
// click while the marker is on the gold), the panel between the lessons, the guided arrows
// clicked on their halves of the window, the closing panel and back to the menu. Each panel
// is drawn by the scene painter as the window shows it and kept for a person to look at.
TEST(MenuWindow, TheTutorialByMouseFromTheMenuToItsClosingPanelAndBack) {
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << display.why();
  display.UseForSdl();
  TempFolder folder;
  Store store(folder.path());
  Engine engine(EngineConfig{13, false});
  engine.SetStore(&store);
  Application::ResetQuit();

  const char* keep = std::getenv("STRIKELINE_PICTURES");
  const std::string dir = keep ? std::string(keep) : folder.path();
  std::vector<std::string> shots;
  std::vector<std::string> faults;
  // The panel's button is drawn in its own colour where the scene puts it.
  auto shoot = [&](const std::string& name, const std::string& button) {
    SoftwareCanvas canvas(1280, 720);
    PaintFrame(engine, canvas);
    std::string error;
    if (!WritePng(canvas, dir + "/" + name + ".png", error)) faults.push_back(error);
    shots.push_back(name);
    GameObject* o = engine.activeScene().Find(button);
    if (!o || !o->activeInHierarchy()) return faults.push_back(name + ": " + button + " not shown");
    const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
    const Rgba p = canvas.At(static_cast<int>(r.x + 4), static_cast<int>(r.y + 4));
    const Color c = o->GetComponent<Image>()->GetColor();
    if (std::abs(p.r - c.r * 255) > 8 || std::abs(p.g - c.g * 255) > 8)
      faults.push_back(name + ": " + button + " is not drawn at its place");
  };
  auto inTutorial = [] { return SceneIndex() == kTutorialSceneIndex; };
  auto markerOnGold = [] {
    KibarTraining* bar = KibarTraining::instance.get();
    if (!bar || !bar->canClick || !bar->movingPart || !bar->targetPart) return false;
    const Bounds2 m = bar->movingPart->GetComponent<Collider2D>()->bounds();
    const Bounds2 t = bar->targetPart->GetComponent<Collider2D>()->bounds();
    return m.min.x > t.min.x + 0.15f && m.max.x < t.max.x - 0.15f;
  };
  const std::string A = "Canvas/AttackPanel/", D = "Canvas/DefendPanel/";

  std::vector<std::string> errors;
  WindowHooks hooks;
  ClickScript* script = nullptr;
  hooks.onStarted = [&] {
    ASSERT_TRUE(StartGameAtMenu(engine, errors)) << errors.front();
    GameObject* driver = engine.CreateObject("ClickScript");
    engine.DontDestroyOnLoad(driver);
    script = driver->AddComponent<ClickScript>();
    auto arrowStep = [](int i) {
      return ClickScript::Step{
          "arrow " + std::to_string(i),
          [i] {
            MoveListController* d = MoveListController::instance.get();
            return d && d->running() && d->currentStep == i;
          },
          "", nullptr,
          [i] {
            MoveListController* d = MoveListController::instance.get();
            const bool right = d->arrows[static_cast<std::size_t>(i)]->currentDirection == "right";
            return Vec2{right ? 1000.0f : 280.0f, 300.0f};
          }};
    };
    script->steps = {
        {"the menu", [] { return Shown("Canvas/BtnGroup1/TutorialBtn"); },
         "Canvas/BtnGroup1/TutorialBtn"},
        {"the attack instructions", [&] { return inTutorial() && Shown(A + "OKBtn"); }, "",
         [&] { shoot("window_tutorial_attack", A + "OKBtn"); }},
        {"attack OK", [] { return true; }, A + "OKBtn"},
        {"the marker on the gold", markerOnGold, "", nullptr,
         [] {
           return Vec2{640, 200};
         }},
        {"the panel between the lessons", [] { return Shown("Canvas/NextPanel/NextBtn"); }, "",
         [&] { shoot("window_tutorial_next", "Canvas/NextPanel/NextBtn"); }},
        {"next", [] { return true; }, "Canvas/NextPanel/NextBtn"},
        {"the defend instructions", [&] { return Shown(D + "OKBtn"); }, "",
         [&] { shoot("window_tutorial_defend", D + "OKBtn"); }},
        {"defend OK", [] { return true; }, D + "OKBtn"},
        arrowStep(0),
        arrowStep(1),
        arrowStep(2),
        arrowStep(3),
        {"the closing panel", [] { return Shown("Canvas/FinishPanel/MenuBtn"); }, "",
         [&] { shoot("window_tutorial_finish", "Canvas/FinishPanel/MenuBtn"); }},
        {"back to the menu", [] { return true; }, "Canvas/FinishPanel/MenuBtn"},
        {"the menu again", [] { return SceneIndex() == 0 && Shown("Canvas/BtnGroup1/QuitBtn"); },
         "Canvas/BtnGroup1/QuitBtn"},
    };
  };
  WindowOptions options;
  options.pace = kWindowTestPace;
  options.quitAfterSeconds = 120;
  // The window's own picture while the Ki bar gets ready, the target still at its first place.
  options.screenshotFile = dir + "/window_tutorial_kibar.png";
  options.screenshotAtSeconds = 1.6;
  options.quitAfterScreenshot = false;
  std::string message;
  const WindowResult result = OpenWindow(engine, options, hooks, message);
  Log::SetEcho(true);
  if (result == WindowResult::NoDisplay) GTEST_SKIP() << message;
  ASSERT_EQ(result, WindowResult::Closed) << message;
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->failure, "");
  SoftwareCanvas shot(1, 1);
  std::string error;
  ASSERT_TRUE(ReadPng(options.screenshotFile, shot, error)) << error;
  // The gold target at x 1.5, y 5.1 in the world, where the camera paints it.
  Camera2D probe;
  probe.orthographicSize = 4;
  probe.viewHeightShare = 0.78f;
  const Rect view = Rect::FromCenter({0, 3}, {8 * Camera2D::kAspect, 8});
  const Rect port = probe.Viewport(1280, 720);
  const float ppu = port.h / 8;
  const Rgba gold = shot.At(static_cast<int>(port.x + (1.5f - view.x) * ppu),
                            static_cast<int>(port.y + (5.1f - view.y) * ppu));
  EXPECT_GT(gold.r, 200) << int(gold.r) << " " << int(gold.g) << " " << int(gold.b);
  EXPECT_LT(gold.b, 100);
  EXPECT_EQ(script->next, script->steps.size())
      << "stopped before: "
      << (script->next < script->steps.size() ? script->steps[script->next].note : "");
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(shots.size(), 4u);
  for (const std::string& f : faults) ADD_FAILURE() << f;
  Application::ResetQuit();
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// The versus screen clicked through by mouse in the window: both picks with their own
// buttons, a stage, and into the match.
TEST(MenuWindow, TheVersusScreenByMouseInTheRealWindow) {
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << "no virtual display (Xvfb) could be started";
  display.UseForSdl();
  TempFolder folder;
  Store store(folder.path());
  Engine engine(EngineConfig{9, false});
  engine.SetStore(&store);
  Application::ResetQuit();

  ClickScript* script = nullptr;
  std::vector<std::string> errors;
  WindowHooks hooks;
  hooks.onStarted = [&] {
    ASSERT_TRUE(StartGameAtMenu(engine, errors)) << errors.front();
    GameObject* driver = engine.CreateObject("ClickScript");
    engine.DontDestroyOnLoad(driver);
    script = driver->AddComponent<ClickScript>();
    const std::string P = "Canvas/SelectCharPanel/";
    const std::string V = P + "VersusGroup/";
    auto always = [] { return true; };
    script->steps = {
        {"the menu", [] { return Shown("Canvas/BtnGroup1/PlayBtn"); }, "Canvas/BtnGroup1/PlayBtn"},
        {"the mode page", [] { return Shown("Canvas/BtnGroup2/VersusBtn"); },
         "Canvas/BtnGroup2/VersusBtn"},
        {"the versus screen", [V] { return Shown(V + "PlayerBtn"); }, P + "CharactersPanel/Char2"},
        {"player picked", always, V + "PlayerBtn"},
        {"opponent step", [V] { return Shown(V + "EnemyBtn"); }, P + "CharactersPanel/Char4"},
        {"opponent picked", always, V + "EnemyBtn"},
        {"the stages", [P] { return Shown(P + "StagePanel/Stage1"); }, P + "StagePanel/Stage1"},
        {"stage picked", always, V + "PlayBtn"},
        {"the match", [] { return SceneIndex() == 1 && GameController::Instance; }, "",
         [] { Application::Quit(); }},
    };
  };
  hooks.onQuit = [&] { store.Flush(); };
  WindowOptions options;
  options.pace = kWindowTestPace;
  options.quitAfterSeconds = 90;
  std::string message;
  const WindowResult result = OpenWindow(engine, options, hooks, message);
  Log::SetEcho(true);
  Application::ResetQuit();
  if (result == WindowResult::NoDisplay) GTEST_SKIP() << message;
  ASSERT_EQ(result, WindowResult::Closed) << message;
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->failure, "");
  EXPECT_EQ(script->next, script->steps.size())
      << "stopped before: "
      << (script->next < script->steps.size() ? script->steps[script->next].note : "");
  Store after(folder.path());
  EXPECT_EQ(after.GetInt("mode"), 1);
  EXPECT_EQ(after.GetInt("playerIndex"), 2);
  EXPECT_EQ(after.GetInt("enemyIndex"), 4);
  EXPECT_EQ(after.GetInt("stage"), 1);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// Training under --dev in the real window: the overlay's body boxes and the red diagnostic
// rays are in the window's own picture.
TEST(MenuWindowPicture, TrainingOverlayAndRaysInTheWindow) {
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << "no virtual display (Xvfb) could be started";
  display.UseForSdl();
  TempFolder folder;
  Store store(folder.path());
  for (auto [key, value] :
       {std::pair{"mode", 1}, std::pair{"IsTraining", 1}, std::pair{"playerIndex", 0},
        std::pair{"enemyIndex", 1}, std::pair{"stage", 1}})
    store.SetInt(key, value);
  Engine engine(EngineConfig{5, true});
  engine.SetStore(&store);
  engine.debugLines().SetRecording(true);  // as main() does under --dev
  Application::ResetQuit();
  std::vector<std::string> errors;
  WindowHooks hooks;
  hooks.onStarted = [&] {
    ASSERT_TRUE(LoadGameData(engine, errors)) << errors.front();
    engine.LoadSceneNow(kBattleSceneIndex);
  };
  WindowOptions options;
  options.pace = kWindowTestPace;
  options.quitAfterSeconds = 30;
  const char* keep = std::getenv("STRIKELINE_PICTURES");
  options.screenshotFile =
      keep ? std::string(keep) + "/window_training.png" : folder / "training.png";
  options.screenshotAtSeconds = 4;
  options.quitAfterScreenshot = true;
  std::string message;
  const WindowResult result = OpenWindow(engine, options, hooks, message);
  Log::SetEcho(true);
  Application::ResetQuit();
  if (result == WindowResult::NoDisplay) GTEST_SKIP() << message;
  ASSERT_EQ(result, WindowResult::Closed) << message;

  SoftwareCanvas shot(1, 1);
  std::string error;
  ASSERT_TRUE(ReadPng(options.screenshotFile, shot, error)) << error;
  int green = 0, red = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const Rgba p = shot.At(x, y);
      green += p.g > 230 && p.r < 90 && p.b > 60 && p.b < 120;
      red += p.r > 230 && p.g < 50 && p.b < 50;
    }
  EXPECT_GT(green, 200) << "no body boxes";
  EXPECT_GT(red, 100) << "no diagnostic rays";
}

}  // namespace
}  // namespace sl::test
