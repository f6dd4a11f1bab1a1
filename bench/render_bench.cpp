// One battle frame drawn by the software renderer at 1280 x 720: the stage, two fighters,
// a 20-particle burst and the HUD. The figure to beat is 4 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "match/character_holder.h"
#include "match/game_data.h"
#include "match/player_spawner.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "support/temp_folder.h"
#include "platform/store.h"

namespace {

void BM_BattleFrameSoftware(benchmark::State& state) {
  sl::Log::SetEcho(false);
  const sl::test::TempFolder dir;  // two runs at once must not share a store
  sl::Store store(dir.path());
  store.SetInt("mode", 1);
  store.SetInt("playerIndex", 0);
  store.SetInt("enemyIndex", 1);
  store.SetInt("stage", 1);
  sl::Engine engine;
  engine.SetStore(&store);
  std::vector<std::string> errors;
  if (!sl::LoadGameData(engine, errors)) {
    state.SkipWithError(errors.empty() ? "no game data" : errors.front().c_str());
    return;
  }
  engine.LoadSceneNow(sl::kBattleSceneIndex);
  engine.RunTicks(60);
  sl::GameObject* burst = engine.CreateObject("Burst");
  auto* p = burst->AddComponent<sl::ParticleSystem>();
  p->count = 20;
  p->startLifetime = 100;  // alive through the whole run
  burst->transform.SetPosition({0, 1, 0});
  engine.RunTicks(6);

  sl::SoftwareCanvas canvas(1280, 720);
  for (auto _ : state) {
    sl::PaintFrame(engine, canvas);
    benchmark::DoNotOptimize(canvas.At(640, 360));
  }
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BattleFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
