// One battle frame (solo and 2v2) on SDL's software renderer at 1280 x 720, the renderer the
// window falls back to: as the window paints there (our own canvas, one texture upload and
// copy) and through SDL's own rasterising (SdlCanvas, flushed, with the number of geometry
// calls a frame makes). The goal is 4 ms a frame.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle_bench.h"
#include "platform/scene_painter.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/uploaded_frame.h"
#include "platform/sdl/window.h"
#include "platform/software_canvas.h"

namespace sl::bench {
namespace {

enum class Painter { Sdl, SdlOneCallAShape, OwnCanvas };

// Paints one frame as the window does on this renderer; false with a skip when it cannot.
class FramePainter {
 public:
  FramePainter(SDL_Renderer* renderer, const std::string& font, Painter painter)
      : canvas_(renderer, font), uploaded_(renderer), renderer_(renderer), painter_(painter) {
    canvas_.SetBatching(painter != Painter::SdlOneCallAShape);
  }
  bool Paint(Engine& engine, std::string& error) {
    if (painter_ == Painter::OwnCanvas) {
      SoftwareCanvas* own = uploaded_.Begin(error);
      if (!own) return false;
      PaintFrame(engine, *own);
      if (!uploaded_.Finish(error)) return false;
    } else {
      canvas_.BeginFrame();
      PaintFrame(engine, canvas_);
      canvas_.Flush();
    }
    SDL_RenderFlush(renderer_);
    return true;
  }
  int geometryCalls() const { return painter_ == Painter::OwnCanvas ? 0 : canvas_.geometryCalls(); }

 private:
  SdlCanvas canvas_;
  UploadedFrame uploaded_;
  SDL_Renderer* renderer_;
  Painter painter_;
};

void SdlFrame(benchmark::State& state, bool team, Painter painter) {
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
      FramePainter frame(renderer, font, painter);
      std::string error;
      for (auto _ : state)
        if (!frame.Paint(battle.engine(), error)) {
          state.SkipWithError(error.c_str());
          break;
        }
      state.counters["geometry_calls"] = static_cast<double>(frame.geometryCalls());
      state.counters["frames_per_s"] =
          benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_Quit();
}

// A tick as the window runs it: once a frame, right after a frame was painted (which leaves
// the caches full of pixels). Only the tick is timed (a fixed count: each frame costs far
// more than the tick); compare with BM_BattleTickTeam.
void TickAfterFrame(benchmark::State& state, Painter painter) {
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
    auto battle = std::make_unique<Battle>(BattleSetup{true});
    if (!battle->error().empty()) {
      state.SkipWithError(battle->error().c_str());
    } else {
      battle->Ticks(240);
      FramePainter frame(renderer, font, painter);
      std::string error;
      int ticks = 0;
      std::uint64_t seed = 3;
      for (auto _ : state) {
        state.PauseTiming();
        if (++ticks >= 3600 || battle->decided()) {
          battle.reset();
          battle = std::make_unique<Battle>(BattleSetup{true, ++seed});
          battle->Ticks(240);
          ticks = 0;
        }
        const bool painted = frame.Paint(battle->engine(), error);
        state.ResumeTiming();
        if (!painted) {
          state.SkipWithError(error.c_str());
          break;
        }
        battle->Tick();
      }
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_Quit();
}
// After SDL's own rasterising, and after the window's way on this renderer.
void BM_BattleTickTeamAfterSdlFrame(benchmark::State& state) {
  TickAfterFrame(state, Painter::Sdl);
}
void BM_BattleTickTeamAfterUploadedFrame(benchmark::State& state) {
  TickAfterFrame(state, Painter::OwnCanvas);
}
BENCHMARK(BM_BattleTickTeamAfterUploadedFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickTeamAfterSdlFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// The same tick with the clock stopped and started around it but nothing between ticks
// (the cost of stopping the clock), and with 16 MB of memory written between ticks (caches
// emptied as a frame empties them, without drawing).
void TickWithBreaks(benchmark::State& state, bool evict, bool paint = false) {
  auto battle = std::make_unique<Battle>(BattleSetup{true});
  if (!battle->error().empty()) {
    state.SkipWithError(battle->error().c_str());
    return;
  }
  battle->Ticks(240);
  std::vector<std::uint8_t> junk(16u << 20);
  SoftwareCanvas canvas(1280, 720);
  int ticks = 0;
  std::uint64_t seed = 3;
  for (auto _ : state) {
    state.PauseTiming();
    if (++ticks >= 3600 || battle->decided()) {
      battle.reset();
      battle = std::make_unique<Battle>(BattleSetup{true, ++seed});
      battle->Ticks(240);
      ticks = 0;
    }
    if (paint) PaintFrame(battle->engine(), canvas);
    if (evict) {
      std::fill(junk.begin(), junk.end(), static_cast<std::uint8_t>(ticks));
      benchmark::DoNotOptimize(junk.data());
    }
    state.ResumeTiming();
    battle->Tick();
  }
}
void BM_BattleTickTeamClockStopped(benchmark::State& state) { TickWithBreaks(state, false); }
void BM_BattleTickTeamAfterCacheFlush(benchmark::State& state) { TickWithBreaks(state, true); }
void BM_BattleTickTeamAfterOwnCanvasFrame(benchmark::State& state) {
  TickWithBreaks(state, false, true);
}
BENCHMARK(BM_BattleTickTeamAfterOwnCanvasFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickTeamClockStopped)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickTeamAfterCacheFlush)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// As the window paints on this renderer: our own canvas, one texture.
void BM_BattleFrameSdlSoftwareSolo(benchmark::State& state) {
  SdlFrame(state, false, Painter::OwnCanvas);
}
void BM_BattleFrameSdlSoftwareTeam(benchmark::State& state) {
  SdlFrame(state, true, Painter::OwnCanvas);
}
BENCHMARK(BM_BattleFrameSdlSoftwareSolo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameSdlSoftwareTeam)->Unit(benchmark::kMillisecond);
// Through SDL's own rasterising (the accelerated renderers' path), batched and one call a
// shape as before batching.
void BM_BattleFrameSdlSoftwareTeamSdlFilling(benchmark::State& state) {
  SdlFrame(state, true, Painter::Sdl);
}
BENCHMARK(BM_BattleFrameSdlSoftwareTeamSdlFilling)->Unit(benchmark::kMillisecond);
void BM_BattleFrameSdlSoftwareTeamOneCallAShape(benchmark::State& state) {
  SdlFrame(state, true, Painter::SdlOneCallAShape);
}
BENCHMARK(BM_BattleFrameSdlSoftwareTeamOneCallAShape)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sl::bench
