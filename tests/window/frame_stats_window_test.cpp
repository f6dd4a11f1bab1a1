// The frame's own costs in the real window: once a second a line of frames shown and the
// median and worst times of ticking, writing down, painting and showing a frame goes to the
// log and along the bottom of the window.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "match/game_data.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/headless/png_file.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/software_canvas.h"
#include "platform/store.h"
#include "platform/window_module.h"
#include "progress/saved_data.h"
#include "support/saved_world.h"
#include "support/virtual_display.h"
#include "window/stored_battle.h"

namespace sl::test {
namespace {

// A figure follows the name in the line ("tick 5/40 us", not "tick -").
bool FigureAfter(const std::string& line, const std::string& name) {
  const std::size_t at = line.find(name + " ");
  return at != std::string::npos && at + name.size() + 1 < line.size() &&
         std::isdigit(static_cast<unsigned char>(line[at + name.size() + 1]));
}

TEST(FrameStatsWindow, EachSecondTheFramesCostsAreLoggedAndShown) {
  VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << display.why();
  display.UseForSdl();
  Log::Clear();

  StoredBattle game(33);
  ASSERT_TRUE(game.loaded) << game.fault();
  Engine& engine = game.engine;
  const TempFolder& folder = game.folder;
  WindowHooks hooks;
  hooks.onStarted = [&] { engine.LoadSceneNow(kBattleSceneIndex); };

  // At the wall clock's own pace: the line comes after a second of it.
  WindowOptions options;
  options.stats = true;
  const char* keep = std::getenv("STRIKELINE_PICTURES");
  options.screenshotFile = keep ? std::string(keep) + "/window_stats.png" : folder / "stats.png";
  options.screenshotAtSeconds = 1.6;
  std::string message;
  const WindowResult result = OpenWindow(engine, options, hooks, message);
  Log::SetEcho(true);
  if (result == WindowResult::NoDisplay) GTEST_SKIP() << message;
  ASSERT_EQ(result, WindowResult::Closed) << message;

  std::string line;
  for (const std::string& l : Log::Recent())
    if (l.find("frame: ") != std::string::npos) line = l;
  for (const char* name : {"frame: fps", "tick", "record", "paint", "present"})
    EXPECT_TRUE(FigureAfter(line, name)) << name << " in the last line: " << line;

  // The line's pale yellow letters along the bottom of the picture, where the game draws none.
  SoftwareCanvas shot(1, 1);
  std::string error;
  ASSERT_TRUE(ReadPng(options.screenshotFile, shot, error)) << error;
  int letters = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 760; ++x) {
      const Rgba p = shot.At(x, y);
      letters += p.r > 200 && p.g > 200 && p.b < 170;
    }
  EXPECT_GT(letters, 200) << "the readout is not along the window's bottom";
}

}  // namespace
}  // namespace sl::test
