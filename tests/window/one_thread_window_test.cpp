// The window driven one frame at a time from one thread, as a browser page calls it back once
// per frame: the ticks owed run before each frame is drawn, the hooks run on that thread, a
// key pressed in the window reaches the game, and the picture taken is the battle's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "match/game_data.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/headless/png_file.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/software_canvas.h"
#include "platform/store.h"
#include "platform/window_host.h"
#include "platform/window_module.h"
#include "progress/saved_data.h"
#include "support/saved_world.h"
#include "support/virtual_display.h"
#include "window/stored_battle.h"

namespace sl::test {
namespace {

TEST(OneThreadWindow, FramesDrawnOneByOneTickTheGameOnTheCallersThread) {
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << display.why();
  display.UseForSdl();

  StoredBattle game(31);
  ASSERT_TRUE(game.loaded) << game.fault();
  Engine& engine = game.engine;
  const TempFolder& folder = game.folder;

  const std::thread::id caller = std::this_thread::get_id();
  int started = 0, quit = 0;
  bool offThread = false, keySeen = false;
  std::uint64_t keyPushedAt = 0;
  WindowHooks hooks;
  hooks.onStarted = [&] {
    ++started;
    offThread |= std::this_thread::get_id() != caller;
    engine.LoadSceneNow(kBattleSceneIndex);
  };
  hooks.onQuit = [&] {
    ++quit;
    offThread |= std::this_thread::get_id() != caller;
  };
  engine.onRender = [&] {
    offThread |= std::this_thread::get_id() != caller;
    if (engine.frameCount() == 30) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_a;
      e.key.state = SDL_PRESSED;
      SDL_PushEvent(&e);
      keyPushedAt = engine.frameCount();
    }
    if (keyPushedAt && !keySeen && engine.input().GetKey("A"))
      keySeen = engine.frameCount() <= keyPushedAt + 2;
  };

  WindowOptions options;
  options.pace = kWindowTestPace;
  options.screenshotFile = folder / "one_thread.png";
  options.screenshotAtSeconds = 1;
  options.quitAfterScreenshot = true;
  std::string message, error;
  const SlWindowModule* module = WindowModule(error);
  ASSERT_NE(module, nullptr) << error;
  WindowHost host(engine, options, hooks, WindowHost::Threads::One);
  const WindowResult opened = host.Open(*module, message);
  if (opened == WindowResult::NoDisplay) GTEST_SKIP() << message;
  ASSERT_EQ(opened, WindowResult::Closed) << message;
  int frames = 0;
  while (host.Frame()) ++frames;
  host.Close();
  Log::SetEcho(true);

  EXPECT_EQ(started, 1);
  EXPECT_EQ(quit, 1) << "closing tells the game once";
  EXPECT_FALSE(offThread) << "the game ran off the caller's thread";
  EXPECT_TRUE(keySeen) << "the key pressed in the window reached the game by the next ticks";
  // A second of game time, one tick per frame at this pace.
  EXPECT_EQ(engine.frameCount(), 60u);
  EXPECT_GE(frames, 59);
  SoftwareCanvas shot(1, 1);
  ASSERT_TRUE(ReadPng(options.screenshotFile, shot, error)) << error;
  EXPECT_EQ(shot.width(), 1280);
  EXPECT_EQ(shot.height(), 720);
  // The stage's sky between the bars and the fighters, not a blank window.
  const Rgba sky = shot.At(640, 560);
  EXPECT_GT(int(sky.r) + sky.g + sky.b, 120)
      << int(sky.r) << " " << int(sky.g) << " " << int(sky.b);
}

}  // namespace
}  // namespace sl::test
