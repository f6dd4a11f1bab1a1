// Replay files from arbitrary bytes: the reader never crashes, refuses with a located
// reason, and what it accepts writes back to a text that reads as the same replay.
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
  sl::ReplayFile back;
  if (!sl::ParseReplay(sl::SerializeReplay(replay), "again", back, error) || !(back == replay))
    std::abort();
  return 0;
}
