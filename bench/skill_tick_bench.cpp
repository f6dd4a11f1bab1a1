// A battle tick of the real 2v2 battle scene with and without 20 live skill objects of the
// game's own templates (15 projectiles, a three-segment beam, two bomblets), and their ratio.
// The skill tick must stay within twice the plain one; the benchmark fails otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/match_driver.h"
#include "fighter/player_controller.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "skills/auto_destroy_object.h"
#include "skills/mini_bomb.h"
#include "skills/skill_object_maregal.h"
#include "support/temp_folder.h"

namespace sl::bench {
namespace {

// Brings a flying piece back to the far side once it reaches the stage's edge, so that the
// same pieces fly for the whole run.
class BenchWrap : public Component {
  SL_COMPONENT(BenchWrap, Component)
 public:
  void LateUpdate() override {
    Vec3 p = gameObject()->transform.position();
    if (std::abs(p.x) > 4.5f) gameObject()->transform.SetPosition({-p.x * 0.9f, p.y, p.z});
  }
};
SL_DEFINE_COMPONENT(BenchWrap) {}

struct Battle {
  MatchDriver match;
  Engine* engine = nullptr;

  explicit Battle(bool withSkills) {
    Log::SetEcho(false);
    MatchSetup setup;
    setup.seed = 7;
    std::vector<std::string> errors;
    if (!match.Open(setup, errors)) std::fprintf(stderr, "%s\n", errors.front().c_str());
    engine = &match.engine();
    MatchPicks picks;
    picks.mode = "team";
    picks.team = {0, 1, 2, 3};
    match.Begin(picks);
    engine->RunTicks(180);  // the ready announcement; the fight is on
    // Nobody falls during the run, and no double jump reaches the pieces overhead.
    engine->ForEachLive([](Component& c) {
      if (auto* f = dynamic_cast<PlayerController*>(&c)) {
        f->health = f->maxHealth = 1e9f;
        f->maxNumJump = 1;
      }
    });
    // A still camera over the whole stage, so that pieces overhead stay in view.
    if (GameObject* cam = engine->activeScene().Find("Main Camera")) {
      for (const auto& c : cam->components())
        if (c->GetClass().name != "Camera2D") c->SetEnabled(false);
      if (auto* camera = cam->GetComponent<Camera2D>()) camera->orthographicSize = 5;
      cam->transform.SetPosition({0, 3, -10});
    }
    if (withSkills) AddSkills();
    engine->RunTicks(60);
  }

  // One side's pieces, so that they fly through each other rather than clash and go.
  GameObject* Place(const char* name, Vec3 at, bool left) {
    GameObject* o = engine->Instantiate(*engine->FindTemplate(name), at, {0, left ? 180.f : 0, 0});
    for (auto* s : o->GetComponents<SkillObjectMaregal>()) s->isStayWhenDissappear = true;
    return o;
  }
  // Over the fighters' heads (out of a jump's reach), so that they keep flying.
  void AddSkills() {
    const char* projectiles[] = {"EnergyBall", "MiniBlastShot", "PiercingWave", "SlashArc",
                                 "IceShard"};
    for (int i = 0; i < 15; ++i) {
      GameObject* o =
          Place(projectiles[i % 5], {-4.2f + 0.6f * i, 5.f + 0.25f * (i % 4), 0}, i % 2 == 1);
      o->AddComponent<BenchWrap>();
    }
    GameObject* beam = Place("BeamRay", {-2, 6.2f, 0}, false);
    beam->GetComponent<AutoDestroyObject>()->timeAlive = 1e9f;
    for (auto& seg : beam->children())
      for (auto* s : seg->GetComponents<SkillObjectMaregal>()) s->isStayWhenDissappear = true;
    for (int i = 0; i < 2; ++i) {
      GameObject* b = Place("Bomblet", {-1.f + 2 * i, 5.2f, 0}, i == 1);
      b->GetComponent<MiniBomb>()->timeExplosion = 1e9f;  // it hovers
      b->AddComponent<BenchWrap>();
    }
  }
  int LiveSkillObjects() {
    int n = 0;
    engine->ForEachLive([&](Component& c) {
      n += dynamic_cast<SkillObjectMaregal*>(&c) || dynamic_cast<SkillObject*>(&c);
    });
    return n;
  }
};

// This thread's CPU time, in microseconds: time the core spent on other work while this
// thread waited for it stays out (on a shared machine that is most of the noise).
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double PerTick(Battle& b, int ticks) {
  const double start = ThreadMicros();
  b.engine->RunTicks(ticks);
  return (ThreadMicros() - start) / ticks;
}

void BM_Battle2v2Tick(benchmark::State& state) {
  Battle b(false);
  for (auto _ : state) b.engine->Tick();
}
BENCHMARK(BM_Battle2v2Tick)->Unit(benchmark::kMicrosecond);

void BM_Battle2v2TickWith20SkillObjects(benchmark::State& state) {
  // The same stretch of each battle (the 600 ticks after set-up), fresh battles in turn, the
  // best of five in CPU time: a shared machine's noise only ever adds time.
  double a = INFINITY, c = INFINITY;
  for (int round = 0; round < 5; ++round) {
    Battle plain(false), withSkills(true);
    a = std::min(a, PerTick(plain, 600));
    c = std::min(c, PerTick(withSkills, 600));
  }
  Battle skills(true);
  for (auto _ : state) skills.engine->Tick();
  const int live = skills.LiveSkillObjects();
  state.counters["skill objects"] = live;
  state.counters["vs plain"] = c / a;
  // Both sides of the ratio, so that a change of it shows which of them moved.
  state.counters["plain us"] = a;
  state.counters["us per object"] = live > 0 ? (c - a) / live : 0;
  if (live < 20) {
    std::fprintf(stderr, "%d skill objects live:", live);
    for (auto& root : skills.engine->activeScene().roots())
      std::fprintf(stderr, " %s", root->name.c_str());
    std::fprintf(stderr, "\n");
    state.SkipWithError("fewer than 20 skill objects stayed live");
  }
  if (c > 2 * a) {
    // The error hides the counters: say what was measured.
    std::fprintf(stderr, "2v2 tick: plain %.2f us, with skill objects %.2f us\n", a, c);
    state.SkipWithError("more than twice the plain 2v2 tick");
  }
}
BENCHMARK(BM_Battle2v2TickWith20SkillObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl::bench
