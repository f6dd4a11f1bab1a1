#include "app/match_picks.h"

#include "app/options.h"
#include "match/player_spawner.h"
#include "platform/random.h"
#include "platform/store.h"
#include "progress/saved_data.h"

namespace sl {

namespace {

bool InRoster(const char* option, int index, const BattleShape& shape, std::string& error) {
  if (index >= 0 && index < shape.rosterSize) return true;
  error = std::string(option) + ": " + std::to_string(index) +
          " is not a fighter (the roster has " + std::to_string(shape.rosterSize) + ", 0 to " +
          std::to_string(shape.rosterSize - 1) + ")";
  return false;
}

}  // namespace

bool NamesAMatch(const Options& o) {
  return o.mode || o.player || o.enemy || !o.team.empty() || o.stage || o.seed;
}

bool CheckPickRanges(const Options& o, const BattleShape& shape, std::string& error) {
  if (o.player && !InRoster("--player", *o.player, shape, error)) return false;
  if (o.enemy && !InRoster("--enemy", *o.enemy, shape, error)) return false;
  for (int pick : o.team)
    if (!InRoster("--team", pick, shape, error)) return false;
  if (o.stage && *o.stage > shape.stageCount) {
    error = "--stage: " + std::to_string(*o.stage) + " is not a stage (1 to " +
            std::to_string(shape.stageCount) + ", or 0 for a random one)";
    return false;
  }
  return true;
}

MatchPicks PicksFrom(const Options& o, std::uint64_t seed, const BattleShape& shape) {
  Random draw(seed ^ 0x5eedu);
  const int roster = shape.rosterSize;
  MatchPicks p;
  p.mode = ModeName(o.mode.value_or(o.team.empty() ? Options::Mode::Solo : Options::Mode::Team));
  p.player = o.player.value_or(draw.Range(0, roster));
  p.enemy = o.enemy.value_or(draw.Range(0, roster));
  if (p.mode == "team") {
    p.team = o.team;
    while (p.team.size() < 4) p.team.push_back(draw.Range(0, roster));
  }
  p.stage = o.stage.value_or(draw.Range(1, shape.stageCount + 1));
  return p;
}

void WritePicks(Store& store, const MatchPicks& p) {
  int mode = p.mode == "team"       ? PlayerSpawner::MODE_TEAM
             : p.mode == "survival" ? PlayerSpawner::MODE_SURVIVAL
                                    : PlayerSpawner::MODE_SOLO;
  store.SetInt(savedkey::kMode, mode);
  store.SetInt(savedkey::kIsTraining, p.mode == "training" ? 1 : 0);
  store.SetInt(savedkey::kPlayerIndex, p.player);
  store.SetInt(savedkey::kEnemyIndex, p.enemy);
  for (std::size_t i = 0; i < p.team.size() && i < 4; ++i)
    store.SetInt(savedkey::TeamPick(static_cast<int>(i)), p.team[i]);
  store.SetInt(savedkey::kStage, p.stage);
  store.Flush();
}

}  // namespace sl
