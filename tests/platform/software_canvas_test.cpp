/*
 * Paints small shapes, text, built-in pictures and one whole scene into a canvas in memory, then
 * reads single pixels back. Expected pixels follow from the geometry, with the origin at the
 * bottom left. PNG files are written and read again to check size, colours and row order. The last
 * test sends a scene through the same painter that draws engine frames, which ties together
 * layers, camera, widgets and side bars.
 */
#include "platform/software_canvas.h"

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/headless/png_file.h"
#include "platform/input.h"
#include "platform/renderer.h"
#include "platform/scene_painter.h"
#include "platform/sprite_icons.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/temp_folder.h"

namespace sl {
namespace {

// Pixels are read back as bytes from 0 to 255, while fills take floats from 0 to 1.
constexpr Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

TEST(SoftwareCanvas, ShapesCoverThePixelsWhoseCentresTheyHoldOriginBottomLeft) {
  SoftwareCanvas c(40, 30);
  c.Clear({0, 0, 0, 1});
  c.FillRect({0, 0, 10, 5}, {1, 0, 0, 1});
  EXPECT_EQ(c.At(0, 0), kRed) << "bottom left";
  // Pixel 9 has its centre at 9.5, inside the width of 10; pixel 10 has it at 10.5, outside.
  EXPECT_EQ(c.At(9, 4), kRed);
  EXPECT_EQ(c.At(10, 4), kBlack);
  EXPECT_EQ(c.At(9, 5), kBlack);
  // 29 rows of 40 pixels, 4 bytes each, come before the bottom row; this is the red byte of its
  // first pixel.
  EXPECT_EQ(c.TopDownRgba()[(29 * 40) * 4], 255) << "the bottom row is last in a file";

  c.FillCircle({30, 20}, 5, {0, 0, 1, 1});
  EXPECT_EQ(c.At(30, 20), kBlue);
  // The centre of this pixel is about 4.5 from the circle's, within the radius of 5; that of (34,
  // 24) is about 6.4 away.
  EXPECT_EQ(c.At(34, 20), kBlue);
  EXPECT_EQ(c.At(34, 24), kBlack) << "outside the round";

  // A concave arrow: its notch stays empty.
  c.FillPolygon({{0, 10}, {20, 10}, {20, 20}, {10, 14}, {0, 20}}, {1, 0, 0, 1});
  EXPECT_EQ(c.At(2, 11), kRed);
  EXPECT_EQ(c.At(10, 18), kBlack) << "the notch";
  // At x = 18.5 the slanting edge is at 14 + 8.5 * 0.6 = 19.1, above this pixel's centre at 18.5.
  // Over pixel 10 the edge is only at 14.3, so (10, 18) lies in the notch.
  EXPECT_EQ(c.At(18, 18), kRed);
}

TEST(SoftwareCanvas, BlendsAndClips) {
  SoftwareCanvas c(10, 10);
  c.Clear({0, 0, 1, 1});
  c.FillRect({0, 0, 10, 10}, {1, 0, 0, 0.5f});
  // Half of 255 is 127.5, so either rounding is accepted.
  EXPECT_NEAR(c.At(5, 5).r, 128, 1);
  EXPECT_NEAR(c.At(5, 5).b, 127, 1);
  c.Clear({0, 0, 0, 1});
  c.PushClip({2, 2, 4, 4});
  c.PushClip({4, 0, 10, 10});  // narrows to 4..6
  c.FillRect({0, 0, 10, 10}, {1, 0, 0, 1});
  c.PopClip();
  EXPECT_EQ(c.At(5, 3), kRed);
  EXPECT_EQ(c.At(3, 3), kBlack);
  // With the inner clip gone the outer one holds again, 2 to 6 both ways: (3, 3) is painted and
  // (7, 7) is not.
  c.FillRect({0, 0, 10, 10}, {0, 0, 1, 1});
  EXPECT_EQ(c.At(3, 3), kBlue);
  EXPECT_EQ(c.At(7, 7), kBlack);
  c.PopClip();
  c.PopClip();  // one too many is harmless
}

TEST(SoftwareCanvas, TextIsDrawnAlignedAndMeasuredAndButtonsHavePictures) {
  SoftwareCanvas c(200, 40);
  c.Clear({0, 0, 0, 1});
  const Vec2 size = c.MeasureText("WIN", 18);
  EXPECT_GT(size.x, 0);
  EXPECT_GE(size.y, 18);  // a line's height, ascent and descent
  c.DrawText("WIN", {0, 0, 200, 40}, 18, {1, 1, 1, 1}, TextAlign::Right);
  int left = 0, right = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (c.At(x, y).r > 0) (x < 100 ? left : right)++;
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 20);

  for (const char* name :
       {"btn_attack",   "btn_left",    "btn_right",  "btn_jump",  "btn_defend",  "btn_charge",
        "btn_teleport", "btn_skill1",  "btn_skill3", "btn_pause", "btn_refresh", "btn_help",
        "circle",       "wide_replay", "wide_door",  "wide_play", "wide_close",  "wide_share",
        "wide_rate",    "wide_video",  "wide_yes",   "wide_no",   "wide_rank"}) {
    SoftwareCanvas b(64, 64);
    b.Clear({0, 0, 0, 1});
    EXPECT_TRUE(DrawBuiltinSprite(b, name, {0, 0, 64, 64}, {0.8f, 0.3f, 0.2f, 1})) << name;
    EXPECT_NE(b.At(32, 32), kBlack) << name;
  }
  SoftwareCanvas b(8, 8);
  EXPECT_FALSE(DrawBuiltinSprite(b, "no such picture", {0, 0, 8, 8}, {1, 1, 1, 1}));
}

TEST(SoftwareCanvas, PngFilesRoundTripAndFaultsNameTheFile) {
  test::TempFolder dir;
  // Unequal sides would show up swapped dimensions, and the single red corner a picture stored
  // upside down.
  SoftwareCanvas c(7, 5);
  c.Clear({0, 1, 0, 1});
  c.FillRect({0, 0, 1, 1}, {1, 0, 0, 1});
  std::string error;
  ASSERT_TRUE(WritePng(c, dir / "a.png", error)) << error;
  SoftwareCanvas back(1, 1);
  ASSERT_TRUE(ReadPng(dir / "a.png", back, error)) << error;
  EXPECT_EQ(back.width(), 7);
  EXPECT_EQ(back.At(0, 0), kRed);
  EXPECT_EQ(back.At(6, 4), (Rgba{0, 255, 0, 255}));
  EXPECT_FALSE(ReadPng(dir / "missing.png", back, error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
}

// A known scene through the shared painter: sorting layers back to front, a painter on the
// fighter layer between them, the widgets on top, black bars beside the 16:9 view.
TEST(ScenePainter, DrawsTheWorldByLayerThenWidgetsInsideTheLetterbox) {
  Engine engine;
  GameObject* cam = engine.CreateObject("Camera");
  cam->AddComponent<Camera2D>()->backgroundColor = {0, 0, 1};  // 72 pixels a metre
  auto add = [&](const char* name, const char* layer, Vec3 colour, Vec3 size) {
    auto* r = engine.CreateObject(name)->AddComponent<Renderer>();
    r->sortingLayer = layer;
    r->color = colour;
    r->size = size;
    return r;
  };
  add("Front", "Effect", {0, 1, 0}, {1, 1});  // drawn last although made first
  add("Back", "Background", {1, 0, 0}, {4, 4});
  // The painter's rect is clipped away entirely, so only this flag can prove that it was called.
  bool painted = false;
  RegisterLayerPainter("Skill", [&](Canvas& c, const Camera2D&) {
    painted = true;
    c.FillRect({0, 0, 4, 4}, {1, 1, 0, 1});  // under the bar, left of the view
  });
  GameObject* hud = engine.CreateObject("Bar");
  auto* rt = hud->AddComponent<RectTransform>();
  rt->Place({0, 1}, {0, 0}, {100, 50});
  rt->pivot = {0, 1};
  hud->AddComponent<Image>()->color = {1, 1, 1};

  SoftwareCanvas c(1600, 720);  // wider than 16:9: bars left and right
  engine.input().SetScreenSize(1600, 720);
  PaintFrame(engine, c);
  // Layer painters are registered outside the engine, and this one holds a reference to a local
  // variable, so it must be removed before the test returns.
  RegisterLayerPainter("Skill", nullptr);
  EXPECT_TRUE(painted);
  EXPECT_EQ(c.At(800, 360), (Rgba{0, 255, 0, 255})) << "the front square over the back one";
  // 4 metres are 288 pixels, so the back square reaches 144 from the centre: 100 is inside it, 300
  // is beyond.
  EXPECT_EQ(c.At(800 + 100, 360), kRed) << "the back square";
  EXPECT_EQ(c.At(800 + 300, 360), kBlue) << "the camera's background";
  // A 16:9 view 720 high is 1280 wide, which leaves bars of 160 on either side.
  EXPECT_EQ(c.At(100, 360), kBlack) << "a bar beside the view";
  EXPECT_EQ(c.At(2, 2), kBlack) << "the world's painters are held inside the view";
  // The widget starts at the screen's own corner, x 0 to 100, so it lies over the bar rather than
  // inside the view.
  EXPECT_EQ(c.At(10, 700), (Rgba{255, 255, 255, 255})) << "a widget at the top-left corner";
}

}  // namespace
}  // namespace sl
