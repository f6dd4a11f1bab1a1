// The 2v2 battle as the accelerated renderers and the browser draw it: written frames replayed
// through SdlCanvas, which cuts every shape into triangles for SDL's geometry calls. Here SDL's
// software renderer stands in for the graphics card: on a 1280 x 720 target with its pixels,
// and on a 16 x 16 one where every shape falls outside and only the work before the pixels
// is left (ours and SDL's queueing), which is what such a frame costs the processor. Each
// runs with the shapes' triangles kept from frame to frame and, as the reference, cut anew.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle_bench.h"
#include "platform/draw_list.h"
#include "platform/draw_view.h"
#include "platform/game_font.h"
#include "platform/scene_painter.h"
#include "platform/sdl/sdl_canvas.h"

namespace sl::bench {
namespace {

constexpr int kW = 1280, kH = 720;
constexpr int kFrames = 120;  // two seconds of the battle, replayed in turn

// Consecutive written frames of a 2v2 fight, as the game's thread hands them over.
std::vector<std::unique_ptr<DrawList>> WrittenFrames(Battle& battle) {
  std::vector<std::unique_ptr<DrawList>> frames;
  for (int i = 0; i < kFrames; ++i) {
    battle.Tick();
    frames.push_back(std::make_unique<DrawList>());
    frames.back()->Reset(kW, kH);
    PaintFrame(battle.engine(), *frames.back());
  }
  return frames;
}

void GeometryFrames(benchmark::State& state, int side, bool keep) {
  std::string message;
  const std::string font = GameFontPath(message);
  if (font.empty() || TTF_Init() != 0) {
    state.SkipWithError(font.empty() ? message.c_str() : TTF_GetError());
    return;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, side, side * kH / kW, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
  } else {
    Battle battle(BattleSetup{true});
    if (!battle.error().empty()) {
      state.SkipWithError(battle.error().c_str());
    } else {
      battle.Ticks(300);  // fighting
      const auto frames = WrittenFrames(battle);
      SdlCanvas canvas(renderer, font);
      canvas.SetKeepingTriangles(keep);
      DrawScratch scratch;
      std::size_t next = 0;
      for (auto _ : state) {
        canvas.BeginFrame();
        ReplayDrawView(frames[next]->View(), canvas, scratch);
        canvas.Flush();
        SDL_RenderFlush(renderer);
        next = (next + 1) % frames.size();
      }
      const TriangleCache::Counts& c = canvas.triangles().counts();
      const double shapes = static_cast<double>(state.iterations());
      state.counters["cut_per_frame"] = static_cast<double>(c.cut) / shapes;
      state.counters["kept_per_frame"] = static_cast<double>(c.same + c.moved) / shapes;
    }
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  TTF_Quit();
}

void BM_BattleFrameSdlGeometryTeam(benchmark::State& state) { GeometryFrames(state, kW, true); }
void BM_BattleFrameSdlGeometryTeamCutAnew(benchmark::State& state) {
  GeometryFrames(state, kW, false);
}
void BM_BattleFrameSdlGeometryTeamNoPixels(benchmark::State& state) {
  GeometryFrames(state, 16, true);
}
void BM_BattleFrameSdlGeometryTeamNoPixelsCutAnew(benchmark::State& state) {
  GeometryFrames(state, 16, false);
}
BENCHMARK(BM_BattleFrameSdlGeometryTeam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameSdlGeometryTeamCutAnew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameSdlGeometryTeamNoPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameSdlGeometryTeamNoPixelsCutAnew)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl::bench
