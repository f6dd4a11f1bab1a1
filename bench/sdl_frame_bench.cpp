// One battle frame (solo and 2v2) at 1280 x 720 on SDL's software path, the one the window
// falls back to: as the window draws it there (the frame written down on the game's thread,
// drawn by our own canvas straight into the window's surface on the window's thread), the
// earlier way (our own canvas, one texture upload and copy) and through SDL's own
// rasterising (SdlCanvas, flushed, with the number of geometry calls a frame makes). The goal
// is 4 ms a frame. Then the 2v2 tick as the window runs it, against its controls.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "battle_bench.h"
#include "platform/draw_list.h"
#include "platform/frame_handover.h"
#include "platform/game_font.h"
#include "platform/scene_painter.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/uploaded_frame.h"
#include "platform/software_canvas.h"
#include "platform/window_module.h"

namespace sl::bench {
namespace {

constexpr int kW = 1280, kH = 720;

// The window's surface on X11 is x r g b words (blue first in memory); the software renderer
// draws into one of these.
SDL_Surface* WindowLikeSurface() {
  return SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
}

// Draws a written frame into the surface as the window's thread does.
void DrawOnSurface(const DrawList& list, SDL_Surface* surface) {
  SoftwareCanvas canvas(static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h,
                        surface->pitch, true);
  canvas.Replay(list.View());
}

enum class Painter { Sdl, SdlOneCallAShape, Uploaded, Surface };

// Paints one frame with everything on one thread: the earlier window's ways, and the
// window's drawing into its surface written and drawn back to back.
class FramePainter {
 public:
  FramePainter(SDL_Surface* surface, SDL_Renderer* renderer, const std::string& font,
               Painter painter)
      : canvas_(renderer, font),
        uploaded_(renderer),
        surface_(surface),
        renderer_(renderer),
        painter_(painter) {
    canvas_.SetBatching(painter != Painter::SdlOneCallAShape);
  }
  bool Paint(Engine& engine, std::string& error) {
    if (painter_ == Painter::Surface) {
      list_.Reset(kW, kH);
      PaintFrame(engine, list_);
      DrawOnSurface(list_, surface_);
      return true;
    }
    if (painter_ == Painter::Uploaded) {
      SlPixels target{};
      if (!uploaded_.Begin(target, error)) return false;
      SoftwareCanvas own(target.pixels, target.width, target.height, target.pitch,
                         target.blueFirst != 0);
      PaintFrame(engine, own);
      if (!uploaded_.Finish(error)) return false;
    } else {
      canvas_.BeginFrame();
      PaintFrame(engine, canvas_);
      canvas_.Flush();
    }
    SDL_RenderFlush(renderer_);
    return true;
  }
  int geometryCalls() const {
    return painter_ == Painter::Sdl || painter_ == Painter::SdlOneCallAShape
               ? canvas_.geometryCalls()
               : 0;
  }

 private:
  SdlCanvas canvas_;
  UploadedFrame uploaded_;
  DrawList list_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  Painter painter_;
};

// SDL's software renderer over a window-like surface, and text; skips the benchmark when
// either cannot start.
class SoftwareTarget {
 public:
  explicit SoftwareTarget(benchmark::State& state) {
    std::string message;
    font_ = GameFontPath(message);
    if (font_.empty() || TTF_Init() != 0) {
      state.SkipWithError(font_.empty() ? message.c_str() : TTF_GetError());
      return;
    }
    ttf_ = true;
    surface_ = WindowLikeSurface();
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) state.SkipWithError(SDL_GetError());
  }
  ~SoftwareTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (ttf_) TTF_Quit();
  }
  bool ok() const { return renderer_ != nullptr; }
  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* renderer() const { return renderer_; }
  const std::string& font() const { return font_; }

 private:
  std::string font_;
  bool ttf_ = false;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

void SdlFrame(benchmark::State& state, bool team, Painter painter) {
  SoftwareTarget target(state);
  if (!target.ok()) return;
  Battle battle(BattleSetup{team});
  if (!battle.error().empty()) {
    state.SkipWithError(battle.error().c_str());
    return;
  }
  battle.Ticks(300);  // fighting
  FramePainter frame(target.surface(), target.renderer(), target.font(), painter);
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

// The window's two halves of a frame apart: writing it down (the game's thread) and drawing
// the written frame into the surface (the window's thread).
void WriteFrame(benchmark::State& state, bool team) {
  SoftwareTarget target(state);  // text as the window has it
  if (!target.ok()) return;
  Battle battle(BattleSetup{team});
  if (!battle.error().empty()) {
    state.SkipWithError(battle.error().c_str());
    return;
  }
  battle.Ticks(300);
  DrawList list;
  for (auto _ : state) {
    list.Reset(kW, kH);
    PaintFrame(battle.engine(), list);
    benchmark::DoNotOptimize(list.size());
  }
  state.counters["commands"] = static_cast<double>(list.size());
}
void DrawWrittenFrame(benchmark::State& state, bool team) {
  SoftwareTarget target(state);
  if (!target.ok()) return;
  Battle battle(BattleSetup{team});
  if (!battle.error().empty()) {
    state.SkipWithError(battle.error().c_str());
    return;
  }
  battle.Ticks(300);
  DrawList list;
  list.Reset(kW, kH);
  PaintFrame(battle.engine(), list);
  for (auto _ : state) DrawOnSurface(list, target.surface());
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A battle that goes on for as many ticks as asked: a decided or long match is replaced by a
// fresh one (outside the timing).
class EndlessBattle {
 public:
  EndlessBattle() { Fresh(); }
  Battle& battle() { return *battle_; }
  void Next() {
    if (++ticks_ >= 3600 || battle_->decided()) Fresh();
  }

 private:
  void Fresh() {
    battle_.reset();
    battle_ = std::make_unique<Battle>(BattleSetup{true, ++seed_});
    if (battle_->error().empty()) battle_->Ticks(240);
    ticks_ = 0;
  }
  std::unique_ptr<Battle> battle_;
  int ticks_ = 0;
  std::uint64_t seed_ = 2;
};

// A tick as the earlier window ran it: once a frame, on the same thread, right after a frame
// was painted (which leaves the caches full of pixels). Only the tick is timed (a fixed
// count: each frame costs far more than the tick); compare with BM_BattleTickTeam.
void TickAfterFrame(benchmark::State& state, Painter painter) {
  SoftwareTarget target(state);
  if (!target.ok()) return;
  EndlessBattle endless;
  if (!endless.battle().error().empty()) {
    state.SkipWithError(endless.battle().error().c_str());
    return;
  }
  FramePainter frame(target.surface(), target.renderer(), target.font(), painter);
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    endless.Next();
    const bool painted = frame.Paint(endless.battle().engine(), error);
    state.ResumeTiming();
    if (!painted) {
      state.SkipWithError(error.c_str());
      break;
    }
    endless.battle().Tick();
  }
}
void BM_BattleTickTeamAfterSdlFrame(benchmark::State& state) {
  TickAfterFrame(state, Painter::Sdl);
}
void BM_BattleTickTeamAfterUploadedFrame(benchmark::State& state) {
  TickAfterFrame(state, Painter::Uploaded);
}
void BM_BattleTickTeamAfterSurfaceFrameOneThread(benchmark::State& state) {
  TickAfterFrame(state, Painter::Surface);
}
BENCHMARK(BM_BattleTickTeamAfterUploadedFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickTeamAfterSdlFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickTeamAfterSurfaceFrameOneThread)
    ->Iterations(1500)
    ->Unit(benchmark::kMicrosecond);

// The tick as the window runs it now: this thread is the game's (a tick, then the frame
// written down and handed over), another thread is the window's (it takes the frame and
// draws it into the surface). The game's thread sleeps until the frame is drawn, as in the
// window it sleeps until its next tick is due. Only the tick is timed; write_us is the
// writing. With nothing drawn the window's thread only waits as long as a frame may take
// (4 ms): what the sleep alone costs the next tick on this machine.
void TickWindowed(benchmark::State& state, bool draw) {
  SoftwareTarget target(state);
  if (!target.ok()) return;
  EndlessBattle endless;
  if (!endless.battle().error().empty()) {
    state.SkipWithError(endless.battle().error().c_str());
    return;
  }
  FrameHandover handover;
  handover.SetOutputSize(kW, kH);
  std::mutex lock;
  std::condition_variable drawnChanged;
  long drawn = 0;
  std::thread window([&] {
    while (!handover.stopRequested()) {
      std::unique_ptr<WrittenFrame> frame = handover.Take(std::chrono::milliseconds(2));
      if (!frame) continue;
      if (draw)
        DrawOnSurface(frame->list, target.surface());
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
      handover.Return(std::move(frame));
      {
        std::lock_guard hold(lock);
        ++drawn;
      }
      drawnChanged.notify_all();
    }
  });
  long published = 0;
  double writeSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      std::unique_lock hold(lock);
      drawnChanged.wait(hold, [&] { return drawn == published; });
    }
    endless.Next();
    state.ResumeTiming();
    endless.battle().Tick();
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<WrittenFrame> frame = handover.Blank();
    PaintFrame(endless.battle().engine(), frame->list);
    handover.Publish(std::move(frame));
    ++published;
    writeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.ResumeTiming();
  }
  handover.Stop();
  window.join();
  state.counters["write_us"] = writeSeconds * 1e6 / std::max<double>(1, published);
}
void BM_BattleTickTeamWindowed(benchmark::State& state) { TickWindowed(state, true); }
void BM_BattleTickTeamWindowedNothingDrawn(benchmark::State& state) { TickWindowed(state, false); }
BENCHMARK(BM_BattleTickTeamWindowed)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickTeamWindowedNothingDrawn)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// The same tick with the clock stopped and started around it but nothing between ticks
// (the cost of stopping the clock), and with 16 MB of memory written between ticks (caches
// emptied as a frame empties them, without drawing).
void TickWithBreaks(benchmark::State& state, bool evict, bool paint = false, bool write = false) {
  EndlessBattle endless;
  if (!endless.battle().error().empty()) {
    state.SkipWithError(endless.battle().error().c_str());
    return;
  }
  std::vector<std::uint8_t> junk(16u << 20);
  SoftwareCanvas canvas(kW, kH);
  DrawList list;
  std::uint8_t fill = 0;
  for (auto _ : state) {
    state.PauseTiming();
    endless.Next();
    if (paint) PaintFrame(endless.battle().engine(), canvas);
    if (write) {
      list.Reset(kW, kH);
      PaintFrame(endless.battle().engine(), list);
    }
    if (evict) {
      std::fill(junk.begin(), junk.end(), ++fill);
      benchmark::DoNotOptimize(junk.data());
    }
    state.ResumeTiming();
    endless.battle().Tick();
  }
}
void BM_BattleTickTeamClockStopped(benchmark::State& state) { TickWithBreaks(state, false); }
void BM_BattleTickTeamAfterCacheFlush(benchmark::State& state) { TickWithBreaks(state, true); }
void BM_BattleTickTeamAfterOwnCanvasFrame(benchmark::State& state) {
  TickWithBreaks(state, false, true);
}
void BM_BattleTickTeamAfterWrittenFrame(benchmark::State& state) {
  TickWithBreaks(state, false, false, true);
}
BENCHMARK(BM_BattleTickTeamAfterWrittenFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickTeamAfterOwnCanvasFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickTeamClockStopped)->Iterations(1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickTeamAfterCacheFlush)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// As the window draws on this path: the written frame into the surface (the window's thread),
// and the writing (the game's thread).
void BM_BattleFrameSdlSoftwareSolo(benchmark::State& state) { DrawWrittenFrame(state, false); }
void BM_BattleFrameSdlSoftwareTeam(benchmark::State& state) { DrawWrittenFrame(state, true); }
BENCHMARK(BM_BattleFrameSdlSoftwareSolo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameSdlSoftwareTeam)->Unit(benchmark::kMillisecond);
void BM_BattleFrameWriteTeam(benchmark::State& state) { WriteFrame(state, true); }
BENCHMARK(BM_BattleFrameWriteTeam)->Unit(benchmark::kMicrosecond);
// The earlier window's way: our own canvas, one texture.
void BM_BattleFrameSdlSoftwareTeamUploaded(benchmark::State& state) {
  SdlFrame(state, true, Painter::Uploaded);
}
BENCHMARK(BM_BattleFrameSdlSoftwareTeamUploaded)->Unit(benchmark::kMillisecond);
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

// The frame budget. The 2v2 tick with the window's real gap before it (16.6 ms idle, so it
// starts with cold caches as every windowed tick does), headless and with the window's thread
// drawing the written frame meanwhile: the window's own cost on the tick is their ratio.
void TickAfterIdleGap(benchmark::State& state, bool windowed) {
  SoftwareTarget target(state);
  if (!target.ok()) return;
  EndlessBattle endless;
  if (!endless.battle().error().empty()) {
    state.SkipWithError(endless.battle().error().c_str());
    return;
  }
  FrameHandover handover;
  handover.SetOutputSize(kW, kH);
  std::thread window;
  if (windowed)
    window = std::thread([&] {
      while (!handover.stopRequested()) {
        std::unique_ptr<WrittenFrame> frame = handover.Take(std::chrono::milliseconds(2));
        if (!frame) continue;
        DrawOnSurface(frame->list, target.surface());
        handover.Return(std::move(frame));
      }
    });
  const auto gap = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  for (auto _ : state) {
    state.PauseTiming();
    endless.Next();
    next += gap;
    std::this_thread::sleep_until(next);
    state.ResumeTiming();
    endless.battle().Tick();
    if (windowed) {
      state.PauseTiming();
      std::unique_ptr<WrittenFrame> frame = handover.Blank();
      PaintFrame(endless.battle().engine(), frame->list);
      handover.Publish(std::move(frame));
      state.ResumeTiming();
    }
  }
  handover.Stop();
  if (window.joinable()) window.join();
}
void BM_BattleTickTeamAfterIdleGap(benchmark::State& state) { TickAfterIdleGap(state, false); }
void BM_BattleTickTeamWindowedAfterIdleGap(benchmark::State& state) {
  TickAfterIdleGap(state, true);
}
BENCHMARK(BM_BattleTickTeamAfterIdleGap)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickTeamWindowedAfterIdleGap)->Iterations(300)->Unit(benchmark::kMicrosecond);

// Our whole share of one 2v2 window frame on the software path: the tick, the frame written
// down and painted into the window-like surface (SDL's presenting not included).
void BM_BattleFrameOurShareTeam(benchmark::State& state) {
  SoftwareTarget target(state);
  if (!target.ok()) return;
  EndlessBattle endless;
  if (!endless.battle().error().empty()) {
    state.SkipWithError(endless.battle().error().c_str());
    return;
  }
  for (int i = 0; i < 300; ++i) {
    endless.Next();
    endless.battle().Tick();
  }
  DrawList list;
  for (auto _ : state) {
    state.PauseTiming();
    endless.Next();
    state.ResumeTiming();
    endless.battle().Tick();
    list.Reset(kW, kH);
    PaintFrame(endless.battle().engine(), list);
    DrawOnSurface(list, target.surface());
  }
}
BENCHMARK(BM_BattleFrameOurShareTeam)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl::bench
