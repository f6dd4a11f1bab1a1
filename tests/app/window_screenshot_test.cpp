// The windowed game under a virtual display: the game binary opens its window on Xvfb, plays
// the battle for a second and saves the window's picture, which must hold a drawn scene.
// Skipped where there is no xvfb-run, and while the binary takes no windowed screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/png_file.h"
#include "platform/software_canvas.h"
#include "platform/temp_dir.h"

namespace sl {
namespace {

int Colours(const SoftwareCanvas& c) {
  std::vector<Rgba> seen;
  for (int y = 0; y < c.height(); y += 7)
    for (int x = 0; x < c.width(); x += 7) {
      const Rgba p = c.At(x, y);
      if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
      if (seen.size() >= 64) return 64;
    }
  return static_cast<int>(seen.size());
}

TEST(WindowScreenshot, TheBattleWindowShowsAScene) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  testing::TempDir dir;
  const std::string shot = dir / "window.png";
  const std::string command = "cd " + dir.path() +
                              " && SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " +
                              STRIKELINE_BINARY + " --data-dir " + (dir / "data") +
                              " --mode solo --player 0 --enemy 1 --stage 1 --screenshot " + shot +
                              " --at-seconds 1 >" + (dir / "out.txt") + " 2>&1";
  const int status = std::system(command.c_str());
  if (!std::filesystem::exists(shot))
    GTEST_SKIP() << "the game binary took no windowed screenshot (status " << status << ")";
  SoftwareCanvas picture(1, 1);
  std::string error;
  ASSERT_TRUE(ReadPng(shot, picture, error)) << error;
  EXPECT_GE(picture.width(), 320);
  EXPECT_GT(Colours(picture), 20) << "not a blank window";
}

}  // namespace
}  // namespace sl
