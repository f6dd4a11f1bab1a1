// On SDL's software renderer the window paints with our own canvas and hands SDL one texture:
// what reaches the window must be that canvas's picture exactly, and look as the frame drawn
// through SDL's own filling does. Both are saved under build/dev/pictures/ to look at.
#include "platform/sdl/uploaded_frame.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "match/battle_harness.h"
#include "platform/game_font.h"
#include "platform/headless/png_file.h"
#include "platform/scene_painter.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/window_module.h"

namespace sl::test {
namespace {

constexpr int kW = 1280, kH = 720;

// The renderer's pixels after one frame, as r g b a rows from the top.
template <class PaintFn>
std::vector<std::uint8_t> OnRenderer(PaintFn paint) {
  std::vector<std::uint8_t> rgba;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) return rgba;
  if (paint(renderer)) {
    SDL_RenderFlush(renderer);
    SDL_LockSurface(surface);
    const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
      rgba.insert(rgba.end(), px + y * surface->pitch, px + y * surface->pitch + surface->w * 4);
    SDL_UnlockSurface(surface);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return rgba;
}

class UploadedFrameTest : public BattleHarness {};

TEST_F(UploadedFrameTest, TheWindowShowsOurCanvasPictureAsSdlWouldDrawIt) {
  std::string message;
  const std::string font = GameFontPath(message);
  ASSERT_FALSE(font.empty()) << message;
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 3}, {"char2", 5}, {"char3", 7}, {"stage", 2}});
  Seconds(6);  // past the announcement: four fighters on the stage

  std::vector<std::uint8_t> painted;
  std::string error;
  bool wanted = false;
  const auto uploaded = OnRenderer([&](SDL_Renderer* renderer) {
    wanted = UploadedFrame::Wanted(renderer);
    UploadedFrame frame(renderer);
    for (int i = 0; i < 2; ++i) {  // the second frame reuses the texture
      SlPixels target{};
      if (!frame.Begin(target, error)) return false;
      SoftwareCanvas canvas(target.pixels, target.width, target.height, target.pitch,
                            target.blueFirst != 0);
      PaintFrame(*engine, canvas);
      painted = canvas.TopDownRgba();
      if (!frame.Finish(error)) return false;
    }
    return true;
  });
  const auto throughSdl = OnRenderer([&](SDL_Renderer* renderer) {
    SdlCanvas canvas(renderer, font);
    canvas.BeginFrame();
    PaintFrame(*engine, canvas);
    canvas.Flush();
    return true;
  });
  TTF_Quit();
  ASSERT_EQ(uploaded.size(), static_cast<std::size_t>(kW) * kH * 4) << error << SDL_GetError();
  ASSERT_EQ(throughSdl.size(), uploaded.size()) << SDL_GetError();
  if (!std::getenv("STRIKELINE_OWN_CANVAS")) {
    EXPECT_TRUE(wanted) << "SDL's software renderer";
  }

  std::size_t notAsPainted = 0, apart = 0;
  for (std::size_t i = 0; i < uploaded.size(); i += 4) {
    for (int c = 0; c < 3; ++c) {  // the window's alpha is not shown
      if (uploaded[i + c] != painted[i + c]) {
        ++notAsPainted;
        break;
      }
    }
    for (int c = 0; c < 3; ++c)
      if (std::abs(uploaded[i + c] - throughSdl[i + c]) > 48) {
        ++apart;
        break;
      }
  }
  EXPECT_EQ(notAsPainted, 0u) << "pixels the upload changed (flipped rows, wrong byte order)";
  // Shapes' edges fall on a pixel either way; text and fills are the same.
  EXPECT_LT(apart, uploaded.size() / 4 / 100) << apart << " pixels look different";

  std::filesystem::create_directories("pictures");
  EXPECT_TRUE(WritePngRgba("pictures/sdl_uploaded_frame.png", kW, kH, uploaded.data(), error))
      << error;
  EXPECT_TRUE(WritePngRgba("pictures/sdl_filled_frame.png", kW, kH, throughSdl.data(), error))
      << error;
}

}  // namespace
}  // namespace sl::test
