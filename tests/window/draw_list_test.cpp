// The window's game thread writes each frame down and the window's thread draws it later, on
// whichever canvas it has: the drawn picture must be the one painting the frame directly
// gives, even after the game has ticked on (the written frame keeps nothing of the scene's),
// and a canvas over a window's surface must fill that surface in its own byte order and row
// pitch, touching nothing past each row.
#include "platform/draw_list.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <vector>

#include "match/battle_harness.h"
#include "platform/game_font.h"
#include "platform/headless/png_file.h"
#include "platform/scene_painter.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/software_canvas.h"

namespace sl::test {
namespace {

constexpr int kW = 1280, kH = 720;

using Pixels = std::vector<std::uint8_t>;  // r g b a rows from the top

// A target the window may draw on: paints one frame with draw, returns its pixels.
struct Target {
  const char* name;
  std::function<Pixels(const std::function<void(Canvas&)>& draw)> paint;
};

// A surface-like block of memory, rows pitch bytes apart with a marked gap after each row.
Pixels OnSurfaceMemory(const std::function<void(Canvas&)>& draw, bool bgra, int gap,
                       bool& gapTouched) {
  const int pitch = kW * 4 + gap;
  std::vector<std::uint8_t> memory(static_cast<std::size_t>(pitch) * kH, 0xA5);
  {
    SoftwareCanvas canvas(memory.data(), kW, kH, pitch, bgra);
    draw(canvas);
  }
  Pixels rgba;
  for (int y = 0; y < kH; ++y) {
    const std::uint8_t* row = memory.data() + static_cast<std::size_t>(y) * pitch;
    for (int x = 0; x < kW; ++x) {
      const std::uint8_t* p = row + 4 * x;
      rgba.insert(rgba.end(), {bgra ? p[2] : p[0], p[1], bgra ? p[0] : p[2], p[3]});
    }
    for (int i = 0; i < gap; ++i) gapTouched |= row[kW * 4 + i] != 0xA5;
  }
  return rgba;
}

Pixels OnSdlRenderer(const std::function<void(Canvas&)>& draw, const std::string& font) {
  Pixels rgba;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (renderer) {
    {
      SdlCanvas canvas(renderer, font);
      canvas.BeginFrame();
      draw(canvas);
      canvas.Flush();
    }
    SDL_RenderFlush(renderer);
    const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < kH; ++y)
      rgba.insert(rgba.end(), px + y * surface->pitch, px + y * surface->pitch + kW * 4);
    SDL_DestroyRenderer(renderer);
  }
  if (surface) SDL_FreeSurface(surface);
  return rgba;
}

class DrawListTest : public BattleHarness {};

TEST_F(DrawListTest, AWrittenFrameDrawsAsThePaintedOneOnEveryTarget) {
  std::string message;
  const std::string font = GameFontPath(message);
  ASSERT_FALSE(font.empty()) << message;
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  // Four fighters, the HUD's texts and bars: every kind of call a frame makes.
  StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 3}, {"char2", 5}, {"char3", 7}, {"stage", 2}});
  Seconds(6);

  bool gapTouched = false;
  const Target targets[] = {
      {"our canvas",
       [](auto& draw) {
         SoftwareCanvas canvas(kW, kH);
         draw(canvas);
         return canvas.TopDownRgba();
       }},
      {"a surface, blue first, rows with a gap",
       [&](auto& draw) { return OnSurfaceMemory(draw, true, 64, gapTouched); }},
      {"a surface, red first",
       [&](auto& draw) { return OnSurfaceMemory(draw, false, 0, gapTouched); }},
      {"SDL's renderer", [&](auto& draw) { return OnSdlRenderer(draw, font); }},
  };
  Pixels painted[std::size(targets)];
  for (std::size_t i = 0; i < std::size(targets); ++i)
    painted[i] = targets[i].paint([&](Canvas& c) { PaintFrame(*engine, c); });

  DrawList list;
  list.Reset(kW, kH);
  PaintFrame(*engine, list);
  Seconds(1);  // the game goes on before the window draws the written frame

  Pixels reference;
  for (std::size_t i = 0; i < std::size(targets); ++i) {
    SCOPED_TRACE(targets[i].name);
    const Pixels drawn = targets[i].paint([&](Canvas& c) { list.Replay(c); });
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(kW) * kH * 4) << SDL_GetError();
    std::size_t differ = 0;
    for (std::size_t p = 0; p < drawn.size(); p += 4)
      differ += !std::equal(&drawn[p], &drawn[p + 3], &painted[i][p]);  // alpha is not shown
    EXPECT_EQ(differ, 0u) << "pixels unlike the frame painted directly";
    if (i == 0) reference = drawn;
  }
  // Our canvas gives the same picture whatever memory it paints into.
  for (std::size_t i = 1; i < 3; ++i)
    EXPECT_TRUE(painted[i] == reference) << targets[i].name << " against our own canvas";
  EXPECT_FALSE(gapTouched) << "painted past the end of a row";
  TTF_Quit();

  std::filesystem::create_directories("pictures");
  std::string error;
  EXPECT_TRUE(WritePngRgba("pictures/window_written_frame.png", kW, kH, reference.data(), error))
      << error;
}

}  // namespace
}  // namespace sl::test
