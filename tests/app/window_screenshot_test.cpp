// The windowed game under a virtual display: the game binary, given a match on its command
// line, opens its window straight into that match and saves the window's picture after a
// second, which must show the same battle a headless picture of that match shows (not the
// menu). Skipped, saying why, only when no virtual display can be started.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/png_file.h"
#include "platform/software_canvas.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"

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

// The share of sampled points where the two pictures hold nearly the same colour.
double Alike(const SoftwareCanvas& a, const SoftwareCanvas& b) {
  int same = 0, all = 0;
  for (int y = 0; y < a.height() && y < b.height(); y += 5)
    for (int x = 0; x < a.width() && x < b.width(); x += 5) {
      const Rgba p = a.At(x, y), q = b.At(x, y);
      ++all;
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 40) ++same;
    }
  return all ? static_cast<double>(same) / all : 0;
}

int Status(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

TEST(WindowScreenshot, TheBattleWindowShowsAScene) {
  test::VirtualDisplay display;
  if (!display.ok()) GTEST_SKIP() << display.why();
  test::TempFolder dir;
  const std::string match = " --seed 5 --mode solo --player 0 --enemy 1 --stage 1";
  const std::string shot = dir / "window.png", reference = dir / "headless.png";
  // The display libraries keep allocations to the end: no leak check for the window run.
  const std::string window = "cd " + dir.path() + " && DISPLAY=" + display.name() +
                             " SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software"
                             " ASAN_OPTIONS=detect_leaks=0 " +
                             STRIKELINE_BINARY + " --data-dir " + (dir / "data") + match +
                             " --screenshot " + shot + " --at-seconds 1 >" + (dir / "window.txt") +
                             " 2>&1";
  ASSERT_EQ(Status(std::system(window.c_str())), 0) << test::ReadFile(dir / "window.txt");
  const std::string headless = std::string(STRIKELINE_BINARY) + " --headless" + match +
                               " --screenshot " + reference + " --at-seconds 1 >" +
                               (dir / "headless.txt") + " 2>&1";
  ASSERT_EQ(Status(std::system(headless.c_str())), 0) << test::ReadFile(dir / "headless.txt");

  SoftwareCanvas picture(1, 1), expected(1, 1);
  std::string error;
  ASSERT_TRUE(ReadPng(shot, picture, error)) << error;
  ASSERT_TRUE(ReadPng(reference, expected, error)) << error;
  EXPECT_GE(picture.width(), 320);
  EXPECT_GT(Colours(picture), 20) << "not a blank window";
  EXPECT_GT(Alike(picture, expected), 0.6) << "the window shows something else than the battle";
}

}  // namespace
}  // namespace sl
