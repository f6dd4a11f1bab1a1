// One battle frame (solo and 2v2) drawn through SDL's software renderer at 1280 x 720, the
// renderer the window falls back to: the drawing calls and SDL's own rasterising, flushed.
// Also the number of geometry calls a frame makes. The goal is 4 ms a frame.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "battle_bench.h"
#include "platform/scene_painter.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/window.h"

namespace sl::bench {
namespace {

void SdlFrame(benchmark::State& state, bool team) {
  std::string message;
  const std::string font = GameFontPath(message);
  if (font.empty() || TTF_Init() != 0) {
    state.SkipWithError(font.empty() ? message.c_str() : TTF_GetError());
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  {
    Battle battle(BattleSetup{team});
    if (!battle.error().empty()) {
      state.SkipWithError(battle.error().c_str());
    } else {
      battle.Ticks(300);  // fighting
      SdlCanvas canvas(renderer, font);
      for (auto _ : state) {
        canvas.BeginFrame();
        PaintFrame(battle.engine(), canvas);
        canvas.Flush();
        SDL_RenderFlush(renderer);
      }
      state.counters["geometry_calls"] = static_cast<double>(canvas.geometryCalls());
      state.counters["frames_per_s"] =
          benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_Quit();
}

void BM_BattleFrameSdlSoftwareSolo(benchmark::State& state) { SdlFrame(state, false); }
void BM_BattleFrameSdlSoftwareTeam(benchmark::State& state) { SdlFrame(state, true); }
BENCHMARK(BM_BattleFrameSdlSoftwareSolo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameSdlSoftwareTeam)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sl::bench
