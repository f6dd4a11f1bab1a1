// One engine tick of a fight-sized scene: 4 fighters resting on the ground, 50 triggers
// moved by position and 100 ray casts. Also the same ray casts straight on Box2D over the
// same colliders, and the ratio of the two.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine.h"
#include "platform/physics.h"

namespace sl::bench {
namespace {

constexpr int kFighters = 4;
constexpr int kTriggers = 50;
constexpr int kRays = 100;

// Slides back and forth by setting its position, as skill objects do.
class BenchSlider : public Component {
  SL_COMPONENT(BenchSlider, Component)
 public:
  float phase = 0;
  // A phase step of 0.05 takes about 126 ticks for one full swing between x = -8 and 8. Height is
  // kept, so each trigger stays in its own row.
  void Update() override {
    phase += 0.05f;
    Vec3 p = gameObject()->transform.position();
    gameObject()->transform.SetPosition({std::sin(phase) * 8, p.y, 0});
  }
};
SL_DEFINE_COMPONENT(BenchSlider) {}

struct Ray {
  Vec2 origin, direction;
  float length;
};

// Depends on i alone, so the caster and both ray benchmarks cast the same hundred rays. They start
// in four rows of 25, from y = 0.2 to 1.4, with x running from -8 in steps of 0.64. Odd rays point
// right and even ones left; one in five is 20 long, the others 2. Ray 30, for instance, starts at
// (-4.8, 0.6) and goes 20 to the left.
Ray RayNumber(int i) {
  float x = -8 + 16.f * static_cast<float>(i % 25) / 25;
  float y = 0.2f + 0.4f * static_cast<float>(i / 25);
  Vec2 dir = (i % 2) ? Vec2{1, 0} : Vec2{-1, 0};
  return {{x, y}, dir, (i % 5 == 0) ? 20.f : 2.f};
}

// Casts the rays every tick, as melee hits and skill probes do.
class BenchCaster : public Component {
  SL_COMPONENT(BenchCaster, Component)
 public:
  std::size_t hits = 0;
  void Update() override {
    for (int i = 0; i < kRays; ++i) {
      Ray r = RayNumber(i);
      hits += Physics2D::RaycastAll(r.origin, r.direction, r.length).size();
    }
  }
};
SL_DEFINE_COMPONENT(BenchCaster) {}

struct Fight {
  Engine engine;
  Fight() {
    std::string error;
    if (!LoadProjectPhysicsSettings(error)) std::fprintf(stderr, "%s\n", error.c_str());
    GameObject* ground = engine.CreateObject("ground");
    ground->SetLayer(NameToLayer("Ground"));
    // Centred half its height down, the slab has its top at y = 0. The fighters, 1.8 high and
    // centred at 0.9, therefore start with their feet on it.
    ground->transform.SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    for (int i = 0; i < kFighters; ++i) {
      GameObject* f = engine.CreateObject("fighter");
      f->SetLayer(NameToLayer(i % 2 ? "Enemy" : "Player"));
      f->transform.SetPosition({-3.f + 2.f * i, 0.9f, 0});
      auto* rb = f->AddComponent<Rigidbody2D>();
      rb->SetFixedRotation(true);
      f->AddComponent<BoxCollider2D>()->SetSize({0.8f, 1.8f});
    }
    // Triggers start at heights from 0.3 to 2.75, and the phase offset of 0.37 each spreads them
    // along x, so they don't move as one stack.
    for (int i = 0; i < kTriggers; ++i) {
      GameObject* t = engine.CreateObject("skill");
      t->SetLayer(NameToLayer("Skill"));
      t->transform.SetPosition({0, 0.3f + 0.05f * i, 0});
      auto* box = t->AddComponent<BoxCollider2D>();
      box->SetSize({0.5f, 0.5f});
      box->SetIsTrigger(true);
      t->AddComponent<BenchSlider>()->phase = 0.37f * i;
    }
    engine.CreateObject("caster")->AddComponent<BenchCaster>();
    // These ticks also move the sliders by about 6 radians, nearly one swing. Set-up runs in the
    // constructor, ahead of the timed loop.
    engine.RunTicks(120);  // fighters settle on the ground
  }
};

// Nanoseconds for one pass of all kRays casts, left by the latest run of each ray benchmark. Zero
// means that benchmark has not run, as when a filter leaves it out.
double g_engineRaysNs = 0;
double g_box2dRaysNs = 0;

// Prints the ratio once every benchmark has run.
struct RatioLine {
  // Runs when static objects are destroyed at program exit. Without both measurements there is no
  // ratio, and nothing is printed.
  ~RatioLine() {
    if (g_engineRaysNs > 0 && g_box2dRaysNs > 0)
      std::printf("ray casts, engine queries / raw Box2D: %.2f (%.1f us / %.1f us per %d)\n",
                  g_engineRaysNs / g_box2dRaysNs, g_engineRaysNs / 1000, g_box2dRaysNs / 1000,
                  kRays);
  }
} g_ratioLine;

template <class Fn>
double NanosPerIteration(benchmark::State& state, Fn&& body) {
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  auto end = std::chrono::steady_clock::now();
  double ns = std::chrono::duration<double, std::nano>(end - start).count();
  return state.iterations() ? ns / static_cast<double>(state.iterations()) : 0;
}

void BM_EngineTick(benchmark::State& state) {
  Fight fight;
  NanosPerIteration(state, [&] { fight.engine.Tick(); });
  state.counters["pairs"] = static_cast<double>(fight.engine.physics().touchingPairs());
  // The set-up adds 55 box colliders: one ground, four fighters and fifty triggers.
  state.counters["colliders"] = static_cast<double>(fight.engine.physics().colliders().size());
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);

// The loop casts without ticking the engine, so the scene stays as set-up left it and only the
// queries are timed.
void BM_EngineRayCasts(benchmark::State& state) {
  Fight fight;
  std::size_t hits = 0;
  g_engineRaysNs = NanosPerIteration(state, [&] {
    for (int i = 0; i < kRays; ++i) {
      Ray r = RayNumber(i);
      auto found = Physics2D::RaycastAll(r.origin, r.direction, r.length);
      hits += found.size();
      benchmark::DoNotOptimize(found.data());
    }
  });
  state.counters["hits/cast"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations() * kRays);
}
BENCHMARK(BM_EngineRayCasts)->Unit(benchmark::kMicrosecond);

// Every fixture a ray crosses, nearest first: what the engine query returns.
class CollectAll : public b2RayCastCallback {
 public:
  struct Hit {
    b2Fixture* fixture;
    float fraction;
  };
  std::vector<Hit> hits;
  float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
    hits.push_back({f, fraction});
    return 1;  // keep going: all hits
  }
};

void BM_Box2dRayCasts(benchmark::State& state) {
  Fight fight;
  // The raw world behind an identically built scene, so both ray benchmarks query the same set of
  // colliders.
  b2World& world = fight.engine.physics().box2d();
  std::size_t hits = 0;
  g_box2dRaysNs = NanosPerIteration(state, [&] {
    for (int i = 0; i < kRays; ++i) {
      Ray r = RayNumber(i);
      CollectAll cb;
      b2Vec2 from(r.origin.x, r.origin.y);
      // Box2D takes two end points instead of a direction and a length: ray 1 goes from (-7.36,
      // 0.2) to (-5.36, 0.2).
      b2Vec2 to(r.origin.x + r.direction.x * r.length, r.origin.y + r.direction.y * r.length);
      world.RayCast(&cb, from, to);
      // Box2D reports fixtures in no fixed order of distance. Sorting by fraction is part of the
      // timed work, because the engine's result comes sorted too.
      std::sort(cb.hits.begin(), cb.hits.end(),
                [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
      hits += cb.hits.size();
      benchmark::DoNotOptimize(cb.hits.data());
    }
  });
  state.counters["hits/cast"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations() * kRays);
  // Needs BM_EngineRayCasts to have run earlier, which its place ahead of this benchmark's
  // registration provides.
  if (g_engineRaysNs > 0) state.counters["engine/box2d"] = g_engineRaysNs / g_box2dRaysNs;
}
BENCHMARK(BM_Box2dRayCasts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl::bench
