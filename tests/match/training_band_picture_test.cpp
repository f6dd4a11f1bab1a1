// The training band drawn by the headless painter at 16:9, at phone shapes and at 4:3: every
// button's label keeps clear of its button's sides, so no two neighbouring labels run
// together, with each label the dummy and record buttons can show. STRIKELINE_PICTURES=dir
// keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "match/battle_harness.h"
#include "match/training_tools.h"
#include "platform/game_font.h"
#include "platform/headless/png_file.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "platform/ui/rect_transform.h"

namespace sl::test {
namespace {

// The band's buttons, left to right.
const char* const kBand[] = {
    "Canvas/Training/DummyControls/Reset",  "Canvas/RefreshPositionBtn",
    "Canvas/Training/DummyControls/Boxes",  "Canvas/Training/DummyControls/Dummy",
    "Canvas/Training/DummyControls/Record", "Canvas/HelpBtn",
    "Canvas/TrainingDrill/DrillBtn",
};

// Room kept between a label's letters and its button's sides, in canvas units.
constexpr float kMargin = 6;

class TrainingBandPicture : public BattleHarness {
 protected:
  // "button: ..." for each band button with label ink (near-white pixels) in the strips
  // along its sides, drawn at that screen size.
  std::vector<std::string> CrampedLabels(int w, int h, const std::string& name) {
    engine->input().SetScreenSize(w, h);
    SoftwareCanvas canvas(w, h);
    PaintFrame(*engine, canvas);
    if (const char* dir = std::getenv("STRIKELINE_PICTURES")) {
      std::string error;
      EXPECT_TRUE(WritePng(canvas, std::string(dir) + "/" + name + ".png", error)) << error;
    }
    const CanvasLayout layout = CanvasLayout::ForScreen(w, h);
    std::vector<std::string> faults;
    for (const char* path : kBand) {
      GameObject* o = scene().Find(path);
      if (!o || !o->activeInHierarchy()) {
        faults.push_back(std::string(path) + ": not shown");
        continue;
      }
      const Rect r = layout.ToScreen(o->GetComponent<RectTransform>()->CanvasRect(layout));
      const int strip = static_cast<int>(kMargin * layout.scale);
      int ink = 0;
      for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; ++y)
        for (int side = 0; side < 2; ++side)
          for (int i = 0; i < strip; ++i) {
            const int x = side ? static_cast<int>(r.xMax()) - 1 - i : static_cast<int>(r.x) + i;
            const Rgba p = canvas.At(x, y);
            ink += p.r > 200 && p.g > 200 && p.b > 200;
          }
      if (ink > 0)
        faults.push_back(std::string(path) + ": its label reaches its side (" +
                         std::to_string(ink) + " pixels)");
    }
    return faults;
  }
};

TEST_F(TrainingBandPicture, EveryLabelKeepsClearOfItsButtonsSidesOnEveryShape) {
  if (!GameFont::Shared().available()) GTEST_SKIP() << "the game's typeface is not installed";
  StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 1}});
  Seconds(2);  // past the ready announcement
  auto* tools = scene().FindObjectOfType<TrainingTools>();
  ASSERT_NE(tools, nullptr);
  tools->ToggleOverlay();
  Ticks(1);
  // Each label the dummy button shows, and the record button's while it records.
  for (int dummy = 0; dummy < 4; ++dummy) {
    SCOPED_TRACE(tools->dummyLabel->text);
    if (dummy == 3) tools->Record();
    Ticks(1);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1280, 590}, std::pair{2340, 1080},
                        std::pair{1024, 768}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      const std::string name = "training_band_" + std::to_string(dummy) + "_" + std::to_string(w) +
                               "x" + std::to_string(h);
      const std::vector<std::string> faults = CrampedLabels(w, h, name);
      EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
    tools->NextDummy();
  }
}

}  // namespace
}  // namespace sl::test
