// How a tick's cost grows: with idle components (no per-frame hooks) and with ones that have
// an Update, with resting bodies, and with crowds of moving triggers that touch each other.
// Each should grow linearly: in components, in bodies, in colliders plus touching pairs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine.h"
#include "platform/physics.h"

namespace sl::bench {

// Nothing per frame, as most of a fighter's parts.
class IdleScalingPart : public Component {
  SL_COMPONENT(IdleScalingPart, Component)
};
SL_DEFINE_COMPONENT(IdleScalingPart) {}

// A trivial Update, so that only the engine's cost of calling it is measured.
class CountingScalingPart : public Component {
  SL_COMPONENT(CountingScalingPart, Component)
 public:
  int calls = 0;
  void Update() override { ++calls; }
};
SL_DEFINE_COMPONENT(CountingScalingPart) {}

// Moved by setting its position every tick, as skill objects are.
class CrowdMover : public Component {
  SL_COMPONENT(CrowdMover, Component)
 public:
  float phase = 0;
  void Update() override {
    phase += 0.05f;
    Vec3 p = gameObject()->transform.position();
    gameObject()->transform.SetPosition({std::sin(phase) * 2, p.y, 0});
  }
};
SL_DEFINE_COMPONENT(CrowdMover) {}

namespace {

void LoadLayers(benchmark::State& state) {
  std::string error;
  if (!LoadProjectPhysicsSettings(error)) state.SkipWithError(error.c_str());
}

template <class Part>
void Components(benchmark::State& state) {
  Engine engine;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine.CreateObject("part")->AddComponent<Part>();
  engine.RunTicks(2);
  for (auto _ : state) engine.Tick();
  if (n > 0)
    state.counters["per_component"] = benchmark::Counter(
        n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_IdleComponents(benchmark::State& state) { Components<IdleScalingPart>(state); }
void BM_UpdatingComponents(benchmark::State& state) { Components<CountingScalingPart>(state); }
BENCHMARK(BM_IdleComponents)->Arg(0)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdatingComponents)
    ->Arg(0)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMicrosecond);

// Boxes resting apart on one ground: every body touches the ground only.
void BM_RestingBodies(benchmark::State& state) {
  LoadLayers(state);
  Engine engine;
  const auto n = static_cast<int>(state.range(0));
  GameObject* ground = engine.CreateObject("ground");
  ground->SetLayer(NameToLayer("Ground"));
  ground->transform.SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider2D>()->SetSize({2.0f * n + 4, 1});
  for (int i = 0; i < n; ++i) {
    GameObject* f = engine.CreateObject("body");
    f->SetLayer(NameToLayer("Player"));
    f->transform.SetPosition({-1.0f * n + 2.0f * i, 0.5f, 0});
    f->AddComponent<Rigidbody2D>()->SetFixedRotation(true);
    f->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1});
  }
  engine.RunTicks(120);  // settled
  for (auto _ : state) engine.Tick();
  state.counters["pairs"] = static_cast<double>(engine.physics().touchingPairs());
}
BENCHMARK(BM_RestingBodies)->Arg(2)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

// Triggers crowded into a few metres, all moving: pairs grow faster than colliders.
void BM_CrowdedTriggers(benchmark::State& state) {
  LoadLayers(state);
  Engine engine;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    GameObject* t = engine.CreateObject("skill");
    t->SetLayer(NameToLayer(i % 2 ? "Skill" : "Enemy"));
    t->transform.SetPosition({0, 0.02f * i, 0});
    auto* box = t->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 0.5f});
    box->SetIsTrigger(true);
    t->AddComponent<CrowdMover>()->phase = 0.37f * i;
  }
  engine.RunTicks(2);
  std::size_t pairs = 0;
  for (auto _ : state) {
    engine.Tick();
    pairs += engine.physics().touchingPairs();
  }
  const double meanPairs =
      state.iterations() ? static_cast<double>(pairs) / static_cast<double>(state.iterations()) : 0;
  state.counters["colliders"] = static_cast<double>(engine.physics().colliders().size());
  state.counters["pairs"] = meanPairs;
  // Time per (collider + pair): flat when the cost is linear in both.
  state.counters["per_item"] = benchmark::Counter(
      static_cast<double>(engine.physics().colliders().size()) + meanPairs,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdedTriggers)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl::bench
