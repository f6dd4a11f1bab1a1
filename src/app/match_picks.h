// The match the command line names: whether it names one at all, the range check of its
// indexes against the loaded battle, the picks it leaves open drawn from the seed, and the
// stored keys the battle scene reads them from.
#pragma once
#include <cstdint>
#include <string>

#include "app/replay_file.h"
#include "match/game_data.h"

namespace sl {

struct Options;
class Store;

// Any of --mode, --player, --enemy, --team, --stage, --seed.
bool NamesAMatch(const Options& options);
// False with one line naming the option when a fighter, team pick or stage is out of range
// (stage 0 is a random stage).
bool CheckPickRanges(const Options& options, const BattleShape& shape, std::string& error);
// Picks the options leave open are drawn from the seed, so a seed alone names a match.
MatchPicks PicksFrom(const Options& options, std::uint64_t seed, const BattleShape& shape);
void WritePicks(Store& store, const MatchPicks& picks);

}  // namespace sl
