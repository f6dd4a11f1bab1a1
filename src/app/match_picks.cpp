/*
 * Settles which match is played and hands it to the battle scene through the store. Picks that
 * were given are tested against the loaded battle's shape, the open ones are filled from a
 * generator built on the seed, and the finished set is written out as integers and flushed.
 * Drawing does no checks of its own, so options must pass CheckPickRanges before PicksFrom turns
 * them into picks.
 */
#include "app/match_picks.h"

#include "app/options.h"
#include "match/player_spawner.h"
#include "platform/random.h"
#include "platform/store.h"
#include "progress/roster.h"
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

// The player's fighter and team mates: opponent-only fighters stand only against them.
bool OnPlayerSide(const char* option, int index, std::string& error) {
  // RosterLabel and IsOpponentOnly get an index here that InRoster has already accepted; the
  // callers keep that order.
  if (!IsOpponentOnly(index)) return true;
  error = std::string(option) + ": " + RosterLabel(index) +
          " is an opponent only; it cannot be the player's fighter or a team mate";
  return false;
}

// A draw over the fighters that may stand on the player's side.
int DrawPlayerPick(Random& draw, int roster) {
  std::vector<int> picks;
  for (int i = 0; i < roster; ++i)
    if (!IsOpponentOnly(i)) picks.push_back(i);
  // With nobody eligible there is nothing to index, so fighter 0 stands in and no number is drawn.
  if (picks.empty()) return 0;
  return picks[static_cast<std::size_t>(draw.Range(0, static_cast<int>(picks.size())))];
}

}  // namespace

bool NamesAMatch(const Options& o) {
  return o.mode || o.player || o.enemy || !o.team.empty() || o.stage || o.seed;
}

bool CheckPickRanges(const Options& o, const BattleShape& shape, std::string& error) {
  if (o.player && !InRoster("--player", *o.player, shape, error)) return false;
  if (o.player && !OnPlayerSide("--player", *o.player, error)) return false;
  if (o.enemy && !InRoster("--enemy", *o.enemy, shape, error)) return false;
  // Team picks 1 and 2 are the player's side, 3 and 4 the opponents.
  for (std::size_t i = 0; i < o.team.size(); ++i) {
    if (!InRoster("--team", o.team[i], shape, error)) return false;
    if (i < 2 && !OnPlayerSide("--team", o.team[i], error)) return false;
  }
  // Only the upper end is tested: 0 passes as the random stage, and option parsing has already
  // refused negative numbers.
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
  // value_or evaluates its argument even when the option is given, so naming the player still uses
  // up that draw and the same seed goes on to the same opponent. Reordering these draws changes
  // which match a seed stands for.
  p.player = o.player.value_or(DrawPlayerPick(draw, roster));
  p.enemy = o.enemy.value_or(draw.Range(0, roster));
  if (p.mode == "team") {
    p.team = o.team;
    while (p.team.size() < 4)
      p.team.push_back(p.team.size() < 2 ? DrawPlayerPick(draw, roster) : draw.Range(0, roster));
  }
  // Range leaves out its upper end, hence the + 1: with 8 stages the draw gives 1 to 8. A stage of
  // 0 that was asked for is kept as 0.
  p.stage = o.stage.value_or(draw.Range(1, shape.stageCount + 1));
  p.level = o.level;
  return p;
}

void WritePicks(Store& store, const MatchPicks& p) {
  int mode = p.mode == "team"       ? PlayerSpawner::MODE_TEAM
             : p.mode == "survival" ? PlayerSpawner::MODE_SURVIVAL
                                    : PlayerSpawner::MODE_SOLO;
  store.SetInt(savedkey::kMode, mode);
  // Training has no mode number here: it is stored as solo with this flag set. The flag is written
  // for the other modes too, so an earlier training match does not leave it on.
  store.SetInt(savedkey::kIsTraining, p.mode == "training" ? 1 : 0);
  store.SetInt(savedkey::kPlayerIndex, p.player);
  store.SetInt(savedkey::kEnemyIndex, p.enemy);
  for (std::size_t i = 0; i < p.team.size() && i < 4; ++i)
    store.SetInt(savedkey::TeamPick(static_cast<int>(i)), p.team[i]);
  store.SetInt(savedkey::kStage, p.stage);
  // With no level picked, the key keeps whatever the store already holds.
  if (p.level) store.SetInt(savedkey::kAiLevel, *p.level);
  store.Flush();
}

}  // namespace sl
