// The controlled fighter's commands of the last seconds, as key names of the keyboard layout
// ("Left", "A", "Space", ...), stamped with the tick: the training views read it (the input
// strip, the dummy's recording). Buttons, pad and keys all end up here alike.
#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "platform/input.h"

namespace sl {

class CommandLog {
 public:
  static constexpr std::uint64_t kKeepTicks = 11 * 60;  // a full recording and a bit

  void Note(const std::string& key, bool down, std::uint64_t tick);
  // Key-down and key-up events in order, the oldest first.
  const std::deque<TimedInputEvent>& events() const { return events_; }
  void Clear() { events_.clear(); }

  // The events from tick `from` on, restamped from 0, in the input-file form; mirrored swaps
  // "Left" and "Right". Keys still held at the end are let go at `length`.
  InputRecording Since(std::uint64_t from, std::uint64_t length, bool mirrored) const;

 private:
  std::deque<TimedInputEvent> events_;
};

// The keyboard layout's name for each command (the dummy replays them through it).
namespace commandkey {
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kRight = "Right";
inline constexpr const char* kAttack = "A";
inline constexpr const char* kJump = "Space";
inline constexpr const char* kGuard = "G";
inline constexpr const char* kCharge = "C";
inline constexpr const char* kTeleport = "T";
const char* Skill(int index);  // 1 "S", 2 "D", 3 "F"; null otherwise
}  // namespace commandkey

}  // namespace sl
