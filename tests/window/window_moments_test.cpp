// The window's moments reach the game on the engine's own thread, in the order they came: a
// lost focus and a move to the background, sent through the real window's event queue in a
// match, run their hooks where the game's Update runs (never on the window's thread), the
// lost focus pauses the match, and the game's quit button then closes the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "match/game_controller.h"
#include "match/game_data.h"
#include "match/game_state.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_font.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/store.h"
#include "platform/window_module.h"
#include "progress/saved_data.h"
#include "support/saved_world.h"
#include "support/virtual_display.h"
#include "window/stored_battle.h"

namespace sl::test {
namespace {

GameState StateNow() {
  GameController* c = GameController::Instance.get();
  return c ? c->state() : GameState::NullState;
}

// Sends the two moments once the match has run a while, then quits once the match paused.
class MomentScript : public Component {
  SL_COMPONENT(MomentScript, Component)
 public:
  std::thread::id updateThread;
  int playing = 0;
  bool sent = false;
  void Update() override {
    updateThread = std::this_thread::get_id();
    if (!sent && StateNow() == GameState::Playing && ++playing == 30) {
      SDL_Event focus{};
      focus.type = SDL_WINDOWEVENT;
      focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      SDL_PushEvent(&focus);
      SDL_Event background{};
      background.type = SDL_APP_WILLENTERBACKGROUND;
      SDL_PushEvent(&background);
      sent = true;
    }
    if (sent && StateNow() == GameState::Paused) Application::Quit();
  }
};
SL_DEFINE_COMPONENT(MomentScript) {}

TEST(WindowMoments, FocusAndBackgroundRunOnTheGameThreadInOrder) {
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << display.why();
  display.UseForSdl();

  StoredBattle game(21);
  ASSERT_TRUE(game.loaded) << game.fault();
  Engine& engine = game.engine;

  MomentScript* script = nullptr;
  std::vector<std::string> ran;  // hooks in the order they ran
  std::vector<std::thread::id> where;
  WindowHooks hooks;
  hooks.onStarted = [&] {
    engine.LoadSceneNow(kBattleSceneIndex);
    GameObject* driver = engine.CreateObject("MomentScript");
    engine.DontDestroyOnLoad(driver);
    script = driver->AddComponent<MomentScript>();
  };
  auto note = [&](const char* name) {
    ran.push_back(name);
    where.push_back(std::this_thread::get_id());
  };
  hooks.onFocusLost = [&] {
    note("focus lost");
    // As the game's own hook: pause a running match.
    if (GameController* c = GameController::Instance.get(); c && StateNow() == GameState::Playing)
      c->GSM->SetGameState(GameState::Paused);
  };
  hooks.onBackground = [&] { note("background"); };
  hooks.onQuit = [&] { note("quit"); };
  WindowOptions options;
  options.pace = kWindowTestPace;
  options.quitAfterSeconds = 60;  // a safety net: the script quits long before
  std::string message;
  const WindowResult result = OpenWindow(engine, options, hooks, message);
  Log::SetEcho(true);
  const bool quit = Application::quitRequested();
  Application::ResetQuit();
  ASSERT_EQ(result, WindowResult::Closed) << message;
  ASSERT_NE(script, nullptr);
  EXPECT_TRUE(script->sent) << "the match never ran";
  EXPECT_TRUE(quit) << "the safety net closed the window: the match never paused";
  EXPECT_EQ(ran, (std::vector<std::string>{"focus lost", "background", "quit"}));
  for (std::size_t i = 0; i < where.size(); ++i) {
    EXPECT_EQ(where[i], script->updateThread) << ran[i] << " ran off the game's thread";
    EXPECT_NE(where[i], std::this_thread::get_id()) << ran[i] << " ran on the window's thread";
  }
}

}  // namespace
}  // namespace sl::test
