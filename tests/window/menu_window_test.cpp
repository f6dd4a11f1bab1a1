// The whole game in its real window on a virtual display: mouse clicks go through the
// window's own event queue, from the menu through the solo picks into a match (the player's
// fighter steered by the AI), the result, back to the menu and out through its quit button.
// Skipped when no virtual display can be started.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "ai/autoplay.h"
#include "fighter/player_controller.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/game_data.h"
#include "match/player_spawner.h"
#include "menus/game_start.h"
#include "platform/application.h"
#include "platform/debug_lines.h"
#include "platform/engine.h"
#include "platform/headless/png_file.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sdl/window.h"
#include "platform/software_canvas.h"
#include "platform/store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/saved_world.h"

// The display libraries keep allocations past the end whose frames cannot be named (they
// are unloaded by then), so leaks are not checked here; the headless tests run the same game
// code with the leak check on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern char** environ;

namespace sl::test {
namespace {

// A virtual display of its own, ended with the test.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    for (int n = 90 + getpid() % 50; n < 200 && pid_ == 0; ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (std::filesystem::exists(socket)) continue;
      std::string display = ":" + std::to_string(n);
      // -terminate: it ends by itself when the test's connection goes, even if the test dies.
      std::string program = "Xvfb", screen = "-screen", screenNumber = "0", size = "1280x720x24",
                  noListen = "-nolisten", tcp = "tcp", terminate = "-terminate";
      char* argv[] = {program.data(),      display.data(),   screen.data(),
                      screenNumber.data(), size.data(),      noListen.data(),
                      tcp.data(),          terminate.data(), nullptr};
      // Its output goes nowhere: a display outliving a killed test holds no pipe open.
      posix_spawn_file_actions_t quiet;
      posix_spawn_file_actions_init(&quiet);
      posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
      pid_t pid = 0;
      const int spawned = posix_spawnp(&pid, "Xvfb", &quiet, nullptr, argv, environ);
      posix_spawn_file_actions_destroy(&quiet);
      if (spawned != 0) return;
      for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!std::filesystem::exists(socket)) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        continue;
      }
      pid_ = pid;
      name_ = display;
    }
  }
  ~VirtualDisplay() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool ok() const { return pid_ != 0; }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
};

// Runs in every tick: waits for each step's moment, then clicks where its widget is drawn.
class ClickScript : public Component {
  SL_COMPONENT(ClickScript, Component)
 public:
  struct Step {
    std::string note;
    std::function<bool()> ready;          // the moment has come
    std::string click;                    // a widget path in the active scene, or none
    std::function<void()> act = nullptr;  // or something done instead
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
  if (!display.ok()) GTEST_SKIP() << "no virtual display (Xvfb) could be started";
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);  // no GL driver on a virtual display
  Log::SetEcho(getenv("STRIKELINE_WINDOW_LOG") != nullptr);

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
  options.quitAfterSeconds = 180;  // a safety net: the script quits long before
  // STRIKELINE_PICTURES=dir keeps the window's picture for a person to look at.
  const char* keep = std::getenv("STRIKELINE_PICTURES");
  options.screenshotFile = keep ? std::string(keep) + "/window_menu.png" : folder / "menu.png";
  options.screenshotAtSeconds = 0.5;
  options.quitAfterScreenshot = false;  // the walk goes on after the picture
  std::string message;
  const WindowResult result = RunWindowed(engine, options, hooks, message);
  Log::SetEcho(true);
  if (result == WindowResult::NoDisplay) GTEST_SKIP() << message;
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
  if (!display.ok()) GTEST_SKIP() << "no virtual display (Xvfb) could be started";
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  Log::SetEcho(getenv("STRIKELINE_WINDOW_LOG") != nullptr);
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
           for (int i = 0; i < 8; ++i) {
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
  options.quitAfterSeconds = 60;
  const char* keep = std::getenv("STRIKELINE_PICTURES");
  options.screenshotFile =
      keep ? std::string(keep) + "/window_selection.png" : folder / "selection.png";
  options.screenshotAtSeconds = 1.5;
  options.quitAfterScreenshot = false;  // the script quits once it has the widgets' places
  std::string message;
  const WindowResult result = RunWindowed(engine, options, hooks, message);
  Log::SetEcho(true);
  Application::ResetQuit();
  if (result == WindowResult::NoDisplay) GTEST_SKIP() << message;
  ASSERT_EQ(result, WindowResult::Closed) << message;
  ASSERT_EQ(icons.size(), 8u);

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
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(colours(icons[i]), 4u) << "a portrait in the window";
    EXPECT_EQ(badges[i].w > 0, i >= 5) << "fighters 5 to 7 are for sale";
    if (i >= 5) {
      EXPECT_GT(colours(badges[i]), 2u) << "lock, coin and price";
    }
  }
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
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  Log::SetEcho(getenv("STRIKELINE_WINDOW_LOG") != nullptr);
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
  options.quitAfterSeconds = 30;
  const char* keep = std::getenv("STRIKELINE_PICTURES");
  options.screenshotFile =
      keep ? std::string(keep) + "/window_training.png" : folder / "training.png";
  options.screenshotAtSeconds = 4;
  options.quitAfterScreenshot = true;
  std::string message;
  const WindowResult result = RunWindowed(engine, options, hooks, message);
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
