// The window's canvas gathers shapes into few geometry calls: a 2v2 battle frame drawn through
// SDL's software renderer must be the same picture, pixel for pixel, as one drawn shape by
// shape, in far fewer calls. The batched frame is saved as build/dev/pictures/sdl_frame.png.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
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

struct Frame {
  std::vector<std::uint8_t> rgba;
  int calls = 0;
};

Frame Draw(Engine& engine, const std::string& font, bool batching) {
  Frame f;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) return f;
  {
    SdlCanvas canvas(renderer, font);
    canvas.SetBatching(batching);
    for (int i = 0; i < 2; ++i) {  // the second frame reports the first's calls
      canvas.BeginFrame();
      PaintFrame(engine, canvas);
      canvas.Flush();
    }
    SDL_RenderFlush(renderer);
    canvas.BeginFrame();
    f.calls = canvas.geometryCalls();
  }
  SDL_LockSurface(surface);
  const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y)
    f.rgba.insert(f.rgba.end(), px + y * surface->pitch, px + y * surface->pitch + surface->w * 4);
  SDL_UnlockSurface(surface);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return f;
}

class BatchedFrameTest : public BattleHarness {};

TEST_F(BatchedFrameTest, TheSamePictureInFewerCalls) {
  std::string message;
  const std::string font = GameFontPath(message);
  ASSERT_FALSE(font.empty()) << message;
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 3}, {"char2", 5}, {"char3", 7}, {"stage", 2}});
  Seconds(6);  // past the announcement: four fighters on the stage

  const Frame single = Draw(*engine, font, false);
  const Frame batched = Draw(*engine, font, true);
  TTF_Quit();
  ASSERT_FALSE(single.rgba.empty()) << SDL_GetError();
  ASSERT_EQ(single.rgba.size(), batched.rgba.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < single.rgba.size(); i += 4)
    if (std::memcmp(&single.rgba[i], &batched.rgba[i], 4) != 0) ++differing;
  EXPECT_EQ(differing, 0u) << "pixels that batching changed";
  EXPECT_GT(single.calls, 500) << "a team frame draws many shapes";
  EXPECT_LT(batched.calls * 10, single.calls) << batched.calls << " calls against " << single.calls;

  std::filesystem::create_directories("pictures");
  std::string error;
  EXPECT_TRUE(WritePngRgba("pictures/sdl_frame.png", 1280, 720, batched.rgba.data(), error))
      << error;
}

}  // namespace
}  // namespace sl::test
