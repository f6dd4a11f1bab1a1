// The command log: a short window of tick-stamped key events.
#include "fighter/command_log.h"

#include <set>

namespace sl {

const char* commandkey::Skill(int index) {
  switch (index) {
    case 1:
      return "S";
    case 2:
      return "D";
    case 3:
      return "F";
    default:
      return nullptr;
  }
}

void CommandLog::Note(const std::string& key, bool down, std::uint64_t tick) {
  events_.push_back({tick, down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key)});
  while (!events_.empty() && events_.front().tick + kKeepTicks < tick) events_.pop_front();
}

InputRecording CommandLog::Since(std::uint64_t from, std::uint64_t length, bool mirrored) const {
  InputRecording out;
  out.ticks = length;
  std::set<std::string> held;
  for (const TimedInputEvent& e : events_) {
    if (e.tick < from || e.tick >= from + length) continue;
    InputEvent ev = e.event;
    if (mirrored) {
      if (ev.name == commandkey::kLeft)
        ev.name = commandkey::kRight;
      else if (ev.name == commandkey::kRight)
        ev.name = commandkey::kLeft;
    }
    // A key let go that went down before the recording began means nothing to the copy.
    if (ev.kind == InputEventKind::KeyUp && !held.count(ev.name)) continue;
    if (ev.kind == InputEventKind::KeyDown)
      held.insert(ev.name);
    else
      held.erase(ev.name);
    out.events.push_back({e.tick - from, std::move(ev)});
  }
  for (const std::string& key : held)
    out.events.push_back({length > 0 ? length - 1 : 0, InputEvent::KeyUp(key)});
  return out;
}

}  // namespace sl
