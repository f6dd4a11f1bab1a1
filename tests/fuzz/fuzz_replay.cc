// Replay files from arbitrary bytes: the reader never crashes, refuses with a located
// reason, accepts only a replay checked over its whole length, and what it accepts writes
// back to a text that reads as the same replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  sl::ReplayFile replay;
  std::string error;
  if (!sl::ParseReplay(text, "fuzz.replay", replay, error)) {
    if (error.rfind("fuzz.replay:", 0) != 0) std::abort();  // every fault names file and line
    return 0;
  }
  if (replay.hashes.empty() || replay.ticks > sl::ReplayFile::kMaxTicks) std::abort();
  // What is accepted is checked over its whole length: a state check every 60 ticks, none
  // missing and none past the end, and a team replay names its four fighters.
  const std::uint64_t every = sl::ReplayFile::kHashEvery;
  for (std::size_t i = 0; i < replay.hashes.size(); ++i)
    if (replay.hashes[i].tick != every * (i + 1)) std::abort();
  if (replay.hashes.back().tick > replay.ticks || replay.hashes.back().tick + every <= replay.ticks)
    std::abort();
  if (replay.picks.mode == "team" && replay.picks.team.size() != 4) std::abort();
  for (const sl::TimedInputEvent& e : replay.input.events)
    if (e.tick > replay.ticks) std::abort();
  sl::ReplayFile back;
  if (!sl::ParseReplay(sl::SerializeReplay(replay), "again", back, error) || !(back == replay))
    std::abort();
  return 0;
}
