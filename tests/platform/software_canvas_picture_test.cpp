// Our own canvas keeps its picture: battle frames painted by SoftwareCanvas, into its own
// memory and into a window-like surface as the window's thread paints them, are pixel for
// pixel the recorded ones
// (tests/platform/data). A change meant to alter the picture records them anew with
// STRIKELINE_RECORD_PICTURES=1, after a look at build/dev/pictures/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "match/battle_harness.h"
#include "platform/draw_list.h"
#include "platform/headless/png_file.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"

namespace sl::test {
namespace {

constexpr int kW = 1280, kH = 720;

class SoftwareCanvasPicture : public BattleHarness {
 protected:
  // Where two pictures differ: how many pixels, the box around them and the first one.
  static std::string Unlike(const SoftwareCanvas& a, const SoftwareCanvas& b) {
    int n = 0, x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    std::string first;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgba p = a.At(x, y), q = b.At(x, y);
        if (p == q) continue;
        if (n++ == 0)
          first = " first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                  std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b) +
                  " " + std::to_string(p.a) + " against " + std::to_string(q.r) + " " +
                  std::to_string(q.g) + " " + std::to_string(q.b) + " " + std::to_string(q.a);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    if (n == 0) return "";
    return std::to_string(n) + " pixels unlike the recorded picture in x " + std::to_string(x0) +
           ".." + std::to_string(x1) + ", y " + std::to_string(y0) + ".." + std::to_string(y1) +
           " (from the bottom)," + first;
  }
  // The frame written down once (painting it clears what lasts one frame), then painted into
  // the canvas's own memory call for call, and into a window-like surface as the window
  // paints it (what later rects paint over left out); each held to the recorded picture.
  void ExpectRecorded(const std::string& name) {
    DrawList list;
    list.Reset(kW, kH);
    PaintFrame(*engine, list);
    SoftwareCanvas direct(kW, kH);
    list.Replay(direct);
    // x r g b words as a window's surface keeps them, rows a little longer than the picture.
    const int pitch = kW * 4 + 64;
    std::vector<std::uint8_t> surface(static_cast<std::size_t>(pitch) * kH, 0x5a);
    SoftwareCanvas window(surface.data(), kW, kH, pitch, true);
    window.Replay(list.View());

    std::string error;
    std::filesystem::create_directories("pictures");
    const std::string shown = "pictures/" + name + ".png";
    ASSERT_TRUE(WritePng(window, shown, error)) << error;
    const std::string recorded =
        std::string(STRIKELINE_TEST_DIR) + "/platform/data/" + name + ".png";
    if (std::getenv("STRIKELINE_RECORD_PICTURES")) {
      std::filesystem::create_directories(std::filesystem::path(recorded).parent_path());
      ASSERT_TRUE(WritePng(direct, recorded, error)) << error;
    }
    SoftwareCanvas expected(1, 1);
    ASSERT_TRUE(ReadPng(recorded, expected, error)) << error;
    ASSERT_EQ(expected.width(), kW);
    ASSERT_EQ(expected.height(), kH);
    EXPECT_EQ(Unlike(direct, expected), "") << name << ": the canvas's own pixels";
    EXPECT_EQ(Unlike(window, expected), "") << name << ": the surface's pixels; see " << shown;
    // Nothing is written past a row's end: the surface's padding is as it was.
    int padding = 0;
    for (int y = 0; y < kH; ++y)
      for (int i = kW * 4; i < pitch; ++i)
        padding += surface[static_cast<std::size_t>(y) * pitch + i] != 0x5a;
    EXPECT_EQ(padding, 0) << name << ": bytes past the rows' ends were painted";
  }
};

TEST_F(SoftwareCanvasPicture, BattleFramesAreTheRecordedPictures) {
  // Four fighters on the stage, past the announcement.
  StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 3}, {"char2", 5}, {"char3", 7}, {"stage", 2}});
  Seconds(6);
  ExpectRecorded("software_canvas_team");

  // Another stage mid-fight: a blow lands and its spark flies.
  Solo(4, 6, 0);
  Seconds(1);
  PlayerController* player = Player(0);
  PlayerController* enemy = Enemy(0);
  ASSERT_TRUE(player && enemy);
  const Vec3 at = enemy->gameObject()->transform.position();
  player->gameObject()->transform.SetPosition({at.x - 0.9f, at.y, 0});
  const float before = enemy->health;
  for (int i = 0; i < 120 && enemy->health == before; ++i) {
    player->StartDoingCombo();
    Ticks(1);
  }
  ASSERT_LT(enemy->health, before) << "the blow landed";
  Ticks(3);
  ExpectRecorded("software_canvas_blow");

  // Training with its overlay: outlines, rays and readouts over the fight.
  StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 2}, {"enemyIndex", 1}});
  spawner()->StartGame();
  Seconds(1);
  Key("O");
  Ticks(30);
  ExpectRecorded("software_canvas_training");
}

}  // namespace
}  // namespace sl::test
