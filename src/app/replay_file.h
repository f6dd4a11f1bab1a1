// Replay files: the seed, the picks and the human input of a match, with a state hash
// every 60 ticks, so a replay can prove the match plays out bit for bit the same.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"

namespace sl {

struct MatchPicks {
  std::string mode = "solo";  // solo, team, survival, training
  int player = 0;
  int enemy = 1;
  std::vector<int> team;  // team mode: two player picks, then two opponents
  int stage = 1;          // stage key: n picks background n - 1, 0 a random one
  // The computer's level, 0 easy, 1 normal, 2 hard; none leaves the stored one.
  std::optional<int> level;
  bool operator==(const MatchPicks&) const = default;
};

struct StateHashMark {
  std::uint64_t tick = 0;
  std::uint64_t hash = 0;
  bool operator==(const StateHashMark&) const = default;
};

struct ReplayFile {
  // Version 2 added the level and who steered the player's side; version 1 files were all
  // computer against computer at normal.
  static constexpr int kVersion = 2;
  static constexpr int kFirstVersion = 1;
  static constexpr std::uint64_t kHashEvery = 60;
  static constexpr std::uint64_t kMaxTicks = 24 * 60 * 60 * 60;  // a day of game time
  std::uint64_t seed = 1;
  MatchPicks picks;
  std::uint64_t ticks = 0;   // length of the recorded match
  bool computerLead = true;  // the computer steered the player's side (even sides)
  InputRecording input;      // per-tick events of the human sources
  std::vector<StateHashMark> hashes;
  bool operator==(const ReplayFile&) const = default;
};

// The computer's levels by name, as the command line and replay files write them.
inline constexpr int kNormalLevel = 1;
int LevelIndex(const std::string& name);  // -1 when not easy, normal or hard
const char* LevelName(int level);

std::string SerializeReplay(const ReplayFile& replay);
// Refuses an unknown version, a damaged file, a count or roster index out of range, a replay
// without a state check every 60 ticks over its whole length (none missing, none off that
// grid) and a team replay without its fighters, with "<file>:<line>: fault".
bool ParseReplay(const std::string& text, const std::string& fileName, ReplayFile& out,
                 std::string& error);
bool LoadReplayFile(const std::string& path, ReplayFile& out, std::string& error);
bool SaveReplayFile(const std::string& path, const ReplayFile& replay, std::string& error);

}  // namespace sl
