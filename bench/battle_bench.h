// A real battle for the benchmarks: the battle scene built from the game's data in a data
// folder of its own, the computer on every fighter, as the headless runner plays it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/match_driver.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "progress/roster.h"

namespace sl::bench {

struct BattleSetup {
  bool team = false;
  std::uint64_t seed = 3;
  int stage = 2;
  PhysicsWorld::ContinuousPass continuous = PhysicsWorld::ContinuousPass::Gated;
};

class Battle {
 public:
  explicit Battle(BattleSetup setup) {
    Log::SetEcho(false);
    MatchSetup match;
    match.seed = setup.seed;
    // As the headless runner loads it: the battle alone, no text drawn, none measured.
    match.scope = {false, false, {}};
    std::vector<std::string> errors;
    if (!match_.Open(match, errors)) {
      error_ = errors.empty() ? "no game data" : errors.front();
      return;
    }
    MatchPicks picks;
    picks.mode = setup.team ? "team" : "solo";
    picks.player = 0;
    picks.enemy = 1;
    for (int i = 0; i < 4; ++i) picks.team.push_back((i * 3) % kRosterFighterCount);
    picks.stage = setup.stage;
    match_.engine().physics().SetContinuousPass(setup.continuous);
    match_.Begin(picks);
  }

  const std::string& error() const { return error_; }
  Engine& engine() { return match_.engine(); }

  // One tick, then the computer takes the player's lead fighter as the headless runner does.
  void Tick() { match_.Step(); }
  void Ticks(int n) { match_.Steps(static_cast<std::uint64_t>(n)); }
  bool decided() const { return match_.decided(); }

 private:
  std::string error_;
  MatchDriver match_;
};

inline std::size_t CountLive(Engine& engine) {
  std::size_t n = 0;
  engine.ForEachLive([&](Component&) { ++n; });
  return n;
}

}  // namespace sl::bench
