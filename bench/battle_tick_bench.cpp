// The game's own figures: a battle tick through the real battle scene (solo and 2v2), the
// start-up of a headless run to its first tick, and a whole headless match with the ratio of
// game time to wall time, printed once every benchmark has run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <sstream>

#include "app/headless_runner.h"
#include "app/options.h"
#include "battle_bench.h"
#include "match/catalogue_check.h"
#include "platform/layers.h"

namespace sl::bench {
namespace {

constexpr int kWarmUpTicks = 240;  // past the ready announcement: the fighters are fighting
constexpr int kMaxTicksPerMatch = 3600;

// Ticks of fighting; a match that ends or runs long is set up again off the clock.
void BattleTick(benchmark::State& state, bool team,
                PhysicsWorld::ContinuousPass continuous = PhysicsWorld::ContinuousPass::Gated) {
  auto battle = std::make_unique<Battle>(BattleSetup{team, 3, 2, continuous});
  if (!battle->error().empty()) {
    state.SkipWithError(battle->error().c_str());
    return;
  }
  battle->Ticks(kWarmUpTicks);
  int ticks = 0;
  std::uint64_t seed = 3;
  for (auto _ : state) {
    battle->Tick();
    if (++ticks >= kMaxTicksPerMatch || battle->decided()) {
      state.PauseTiming();
      battle.reset();
      battle = std::make_unique<Battle>(BattleSetup{team, ++seed, 2, continuous});
      battle->Ticks(kWarmUpTicks);
      ticks = 0;
      state.ResumeTiming();
    }
  }
  state.counters["live_components"] = static_cast<double>(CountLive(battle->engine()));
  const auto& counts = battle->engine().physics().continuousCounts();
  if (counts.steps)
    state.counters["continuous_passes"] =
        static_cast<double>(counts.passes) / static_cast<double>(counts.steps);
}

void BM_BattleTickSolo(benchmark::State& state) { BattleTick(state, false); }
void BM_BattleTickTeam(benchmark::State& state) { BattleTick(state, true); }
BENCHMARK(BM_BattleTickSolo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleTickTeam)->Unit(benchmark::kMicrosecond);

// The same with Box2D's continuous pass in every step, not only where it could find an impact:
// what the gate saves (the play is the same).
void BM_BattleTickTeamContinuousEveryStep(benchmark::State& state) {
  BattleTick(state, true, PhysicsWorld::ContinuousPass::Always);
}
BENCHMARK(BM_BattleTickTeamContinuousEveryStep)->Unit(benchmark::kMicrosecond);

// What a headless run does before its first tick: the checks, the data, the battle scene.
void BM_StartUpToFirstTick(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    if (!LoadProjectPhysicsSettings(error) || !CheckCatalogues(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    {
      Battle battle(BattleSetup{true});
      if (!battle.error().empty()) {
        state.SkipWithError(battle.error().c_str());
        return;
      }
      battle.Tick();
      state.PauseTiming();  // tearing down is not starting up
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstTick)->Unit(benchmark::kMillisecond);

double g_matchGameSeconds = 0;
double g_matchWallSeconds = 0;

struct RealTimeLine {
  ~RealTimeLine() {
    if (g_matchWallSeconds > 0)
      std::printf("whole headless team match: %.0fx real time (%.1f s of game in %.1f ms)\n",
                  g_matchGameSeconds / g_matchWallSeconds, g_matchGameSeconds,
                  g_matchWallSeconds * 1000);
  }
} g_realTimeLine;

// The whole run of `--headless --mode team --seed 3`, start-up included, as the player starts it.
void BM_HeadlessTeamMatch(benchmark::State& state) {
  Options o;
  o.headless = true;
  o.mode = Options::Mode::Team;
  o.seed = 3;
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    const int status = RunHeadlessMatch(o, out, err);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
      state.SkipWithError(err.str().c_str());
      return;
    }
    const std::string text = out.str();
    const std::size_t at = text.find("ticks: ");
    if (at == std::string::npos) {
      state.SkipWithError("no tick count in the summary");
      return;
    }
    gameSeconds += std::stod(text.substr(at + 7)) / 60.0;
  }
  g_matchGameSeconds = gameSeconds / static_cast<double>(state.iterations());
  g_matchWallSeconds = wallSeconds / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_HeadlessTeamMatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sl::bench
