// The window's SDL drawing keeps its picture: a 2v2 battle frame drawn by SdlCanvas through
// SDL's software renderer is, pixel for pixel, the recorded one (tests/window/data). A change
// meant to alter the picture records it anew with STRIKELINE_RECORD_PICTURES=1, after a look
// at build/dev/pictures/sdl_canvas_battle.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "match/battle_harness.h"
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

}  // namespace
}  // namespace sl::test
