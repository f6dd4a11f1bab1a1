// The window's SDL drawing keeps its picture: a 2v2 battle frame drawn by SdlCanvas through
// SDL's software renderer is, pixel for pixel, the recorded one (tests/window/data). A change
// meant to alter the picture records it anew with STRIKELINE_RECORD_PICTURES=1, after a look
// at build/dev/pictures/sdl_canvas_battle.png. Frame after frame of the fight, the shapes'
// kept triangles draw the pictures that triangulating every shape anew draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "match/battle_harness.h"
#include "platform/draw_list.h"
#include "platform/draw_view.h"
#include "platform/game_font.h"
#include "platform/headless/png_file.h"
#include "platform/scene_painter.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/software_canvas.h"

namespace sl::test {
namespace {

class SdlCanvasPicture : public BattleHarness {};

TEST_F(SdlCanvasPicture, ABattleFrameIsTheRecordedPicture) {
  std::string message;
  const std::string font = GameFontPath(message);
  ASSERT_FALSE(font.empty()) << message;
  StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 3}, {"char2", 5}, {"char3", 7}, {"stage", 2}});
  Seconds(6);  // past the announcement: four fighters on the stage

  constexpr int kW = 1280, kH = 720;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    SdlCanvas canvas(renderer, font);
    canvas.BeginFrame();
    PaintFrame(*engine, canvas);
    canvas.Flush();
  }
  SDL_RenderFlush(renderer);
  std::vector<std::uint8_t> rgba;  // ABGR words: r, g, b, a in memory
  SDL_LockSurface(surface);
  const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < kH; ++y)
    rgba.insert(rgba.end(), px + y * surface->pitch, px + y * surface->pitch + kW * 4);
  SDL_UnlockSurface(surface);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;

  std::string error;
  std::filesystem::create_directories("pictures");
  ASSERT_TRUE(WritePngRgba("pictures/sdl_canvas_battle.png", kW, kH, rgba.data(), error)) << error;
  const std::string recorded =
      std::string(STRIKELINE_TEST_DIR) + "/window/data/sdl_canvas_battle.png";
  if (std::getenv("STRIKELINE_RECORD_PICTURES")) {
    std::filesystem::create_directories(std::filesystem::path(recorded).parent_path());
    ASSERT_TRUE(WritePngRgba(recorded, kW, kH, rgba.data(), error)) << error;
  }
  SoftwareCanvas expected(1, 1);
  ASSERT_TRUE(ReadPng(recorded, expected, error)) << error;
  ASSERT_EQ(expected.width(), kW);
  ASSERT_EQ(expected.height(), kH);
  int differ = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(kH - 1 - y) * kW + x) * 4];
      const Rgba e = expected.At(x, y);
      differ += p[0] != e.r || p[1] != e.g || p[2] != e.b;
    }
  EXPECT_EQ(differ, 0) << "pixels unlike the recorded picture; see pictures/sdl_canvas_battle.png";
}

// One canvas on a surface of its own, its picture read back after each frame.
class Picture {
 public:
  Picture(const std::string& font, bool keepTriangles) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_) canvas_ = std::make_unique<SdlCanvas>(renderer_, font);
    if (canvas_) canvas_->SetKeepingTriangles(keepTriangles);
  }
  ~Picture() {
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  bool ok() const { return canvas_ != nullptr; }
  const SdlCanvas& canvas() const { return *canvas_; }
  const std::vector<std::uint8_t>& Draw(const DrawList& frame) {
    canvas_->BeginFrame();
    ReplayDrawView(frame.View(), *canvas_, scratch_);
    canvas_->Flush();
    SDL_RenderFlush(renderer_);
    SDL_LockSurface(surface_);
    const auto* px = static_cast<const std::uint8_t*>(surface_->pixels);
    rgba_.clear();
    for (int y = 0; y < kH; ++y)
      rgba_.insert(rgba_.end(), px + y * surface_->pitch, px + y * surface_->pitch + kW * 4);
    SDL_UnlockSurface(surface_);
    return rgba_;
  }

 private:
  static constexpr int kW = 1280, kH = 720;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlCanvas> canvas_;
  DrawScratch scratch_;
  std::vector<std::uint8_t> rgba_;
};

// Every shape of the frames, the kept triangles against those triangulating anew gives.
class TriangleCheck : public NullCanvas {
 public:
  TriangleCache cache;
  int differ = 0;
  void DrawLine(Vec2 a, Vec2 b, Color c, float t) override { Canvas::DrawLine(a, b, c, t); }
  void DrawPolygon(const std::vector<Vec2>& p, Color c, float t) override {
    Canvas::DrawPolygon(p, c, t);
  }
  void FillPolygon(const std::vector<Vec2>& points, Color) override {
    std::vector<int> anew;
    for (const Triangle& t : Triangulate(points)) anew.insert(anew.end(), t.begin(), t.end());
    differ += cache.Of(points) != anew;
  }
};

TEST_F(SdlCanvasPicture, KeptTrianglesDrawWhatTriangulatingAnewDrawsFrameAfterFrame) {
  std::string message;
  const std::string font = GameFontPath(message);
  ASSERT_FALSE(font.empty()) << message;
  StartBattle({{"mode", 2}, {"char0", 1}, {"char1", 4}, {"char2", 6}, {"char3", 2}, {"stage", 3}});
  Seconds(5);
  Picture kept(font, true), anew(font, false);
  ASSERT_TRUE(kept.ok() && anew.ok()) << SDL_GetError();
  DrawList frame;
  TriangleCheck check;
  for (int i = 0; i < 90; ++i) {
    AutoplayedTicks(2);  // fighters walking, striking and turning
    frame.Reset(1280, 720);
    PaintFrame(*engine, frame);
    ASSERT_TRUE(kept.Draw(frame) == anew.Draw(frame)) << "frame " << i << " differs";
    check.cache.BeginFrame();
    frame.Replay(check);
  }
  EXPECT_EQ(check.differ, 0) << "shapes given other triangles than their own";
  const TriangleCache::Counts& counts = kept.canvas().triangles().counts();
  EXPECT_GT(counts.moved, 20u * 90) << "the figures' parts were triangulated anew";
  EXPECT_EQ(anew.canvas().triangles().counts().moved, 0u);
}

}  // namespace
}  // namespace sl::test
