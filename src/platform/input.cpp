/*
 * Turns queued input events into state that holds for one tick, and can record or replay the same
 * stream. BeginTick clears what lasted a single tick, puts played back events ahead of live ones,
 * and passes them to Apply, which updates the held sets and the down and up marks. Events that
 * Apply accepts go to the event list, and from there into a running recording. The tick counter
 * rises at the end of BeginTick, and recording and playback both count from its value at their own
 * start, so their stamps agree.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/engine.h"

namespace sl {

namespace {

std::vector<std::string> BuildKeyNames() {
  std::vector<std::string> names;
  for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
  for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
  for (int i = 1; i <= 12; ++i) {
    std::string f(1, 'F');  // appended, not "F" + ...: GCC 12 at -O3 warns on that falsely
    f += std::to_string(i);
    names.push_back(f);
  }
  for (const char* n :
       {"Left",        "Right",        "Up",        "Down",      "Space",     "Escape",
        "Return",      "Back",         "Tab",       "Backspace", "Delete",    "Insert",
        "Home",        "End",          "PageUp",    "PageDown",  "LeftShift", "RightShift",
        "LeftControl", "RightControl", "LeftAlt",   "RightAlt",  "Minus",     "Equals",
        "LeftBracket", "RightBracket", "Semicolon", "Quote",     "Comma",     "Period",
        "Slash",       "Backslash",    "Backquote"})
    names.emplace_back(n);
  return names;
}

// The match is exact and case-sensitive, so "space" is not a key name although "Space" is.
bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

const std::vector<std::string>& KeyNames() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<std::string> names = BuildKeyNames();
  return names;
}

const std::vector<std::string>& PadButtonNames() {
  static const std::vector<std::string> names = {"A",
                                                 "B",
                                                 "X",
                                                 "Y",
                                                 "Back",
                                                 "Guide",
                                                 "Start",
                                                 "LeftStick",
                                                 "RightStick",
                                                 "LeftShoulder",
                                                 "RightShoulder",
                                                 "DPadUp",
                                                 "DPadDown",
                                                 "DPadLeft",
                                                 "DPadRight"};
  return names;
}

const std::vector<std::string>& PadAxisNames() {
  static const std::vector<std::string> names = {"LeftX",  "LeftY",       "RightX",
                                                 "RightY", "TriggerLeft", "TriggerRight"};
  return names;
}

bool IsKeyName(const std::string& name) { return Contains(KeyNames(), name); }
bool IsPadButtonName(const std::string& name) { return Contains(PadButtonNames(), name); }
bool IsPadAxisName(const std::string& name) { return Contains(PadAxisNames(), name); }

// The pointer goes into touches_, so it must not be kept across BeginTick, which erases and
// appends there. A finger lifted this tick is still found, with ended set.
const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Ids come out in ascending order because the map is sorted. A pad unplugged this tick is still in
// the list.
std::vector<int> Input::connectedPads() const {
  std::vector<int> out;
  for (auto& [id, pad] : pads_) out.push_back(id);
  return out;
}

bool Input::GetPadButtonDown(int pad, const std::string& button) const {
  auto it = pads_.find(pad);
  // Blocking only hides the state, and the sets go on being updated underneath. A button still
  // held when the block ends therefore reads as held again. An unknown pad reads as not pressed.
  return !keysBlocked_ && it != pads_.end() && it->second.down.count(button) > 0;
}
bool Input::GetPadButton(int pad, const std::string& button) const {
  auto it = pads_.find(pad);
  return !keysBlocked_ && it != pads_.end() && it->second.held.count(button) > 0;
}
bool Input::GetPadButtonUp(int pad, const std::string& button) const {
  auto it = pads_.find(pad);
  return !keysBlocked_ && it != pads_.end() && it->second.up.count(button) > 0;
}
// Axes ignore keysBlocked_, unlike the buttons. An unknown pad, or an axis that has not reported
// yet, reads 0.
float Input::GetPadAxis(int pad, const std::string& axis) const {
  auto it = pads_.find(pad);
  if (it == pads_.end()) return 0;
  auto a = it->second.axes.find(axis);
  return a == it->second.axes.end() ? 0 : a->second;
}

void Input::SetScreenSize(int width, int height) {
  // A size that is not positive leaves the old one in place, so readers can divide by width and
  // height.
  if (!ValidSize(width, height)) return;
  screenW_ = width;
  screenH_ = height;
  // It counts from the coming tick on, as a Screen event of that tick would.
  if (recording_)
    recorded_.events.push_back({tick_ - recordStart_, InputEvent::Screen(width, height)});
}

void Input::BeginTick() {
  keysDown_.clear();
  keysUp_.clear();
  pointerDown_ = pointerUp_ = false;
  // Lifted touches and, below, removed pads were left in place for one tick so that readers could
  // see the release. They go now, before new events arrive.
  std::erase_if(touches_, [](const Touch& t) { return t.ended; });
  for (Touch& t : touches_) t.began = t.moved = false;
  for (auto& [id, pad] : pads_) pad.down.clear(), pad.up.clear();
  std::erase_if(pads_, [](auto& entry) { return entry.second.removed; });
  events_.clear();

  std::vector<InputEvent> arrived;
  if (playing_) {
    // If Play was called with tick_ at 100, the next BeginTick gets 0 here, and an event stamped
    // 12 comes out when tick_ is 112.
    const std::uint64_t at = tick_ - playStart_;
    while (playNext_ < playback_.events.size() && playback_.events[playNext_].tick <= at)
      arrived.push_back(playback_.events[playNext_++].event);
    // Playback lasts for the stated length even after its last event. With ticks at 90 it ends in
    // the BeginTick where at is 89. With ticks at 0 it ends as soon as the events run out.
    if (playNext_ >= playback_.events.size() && at + 1 >= playback_.ticks) playing_ = false;
  }
  // Live events come second, so when both sources press the same key in one tick, the live press
  // is the repeat that gets dropped.
  for (InputEvent& e : pending_) arrived.push_back(std::move(e));
  pending_.clear();

  for (const InputEvent& e : arrived) Apply(e);
  if (recording_)
    for (const InputEvent& e : events_) recorded_.events.push_back({tick_ - recordStart_, e});
  // Must stay last: the stamps above need the value before the increment, which makes the first
  // BeginTick after StartRecording tick 0.
  ++tick_;
}

// Clearing kept stops an event from reaching events_, and so also from reaching widgets and the
// recording.
void Input::Apply(const InputEvent& e) {
  bool kept = true;
  switch (e.kind) {
    case InputEventKind::KeyDown:
      kept = !e.name.empty() && keysHeld_.insert(e.name).second;  // repeats are not presses
      if (kept) keysDown_.insert(e.name);
      break;
    case InputEventKind::KeyUp:
      kept = keysHeld_.erase(e.name) > 0;
      if (kept) keysUp_.insert(e.name);
      break;
    case InputEventKind::PointerDown:
      pointerPos_ = {e.x, e.y};
      kept = !pointerHeld_;
      if (kept) pointerHeld_ = pointerDown_ = true;
      break;
    case InputEventKind::PointerMove:
      pointerPos_ = {e.x, e.y};
      break;
    case InputEventKind::PointerUp:
      pointerPos_ = {e.x, e.y};
      kept = pointerHeld_;
      if (kept) pointerHeld_ = false, pointerUp_ = true;
      break;
    case InputEventKind::TouchDown: {
      auto it = std::find_if(touches_.begin(), touches_.end(),
                             [&](const Touch& t) { return t.fingerId == e.id; });
      if (it != touches_.end() && !it->ended) {
        kept = false;
      } else if (it != touches_.end()) {
        // Lifted and put down again within one tick: the new press is what counts now.
        *it = Touch{e.id, {e.x, e.y}, {e.x, e.y}, true, false, false};
      } else {
        touches_.push_back(Touch{e.id, {e.x, e.y}, {e.x, e.y}, true, false, false});
      }
      break;
    }
    case InputEventKind::TouchMove:
    case InputEventKind::TouchUp: {
      auto it = std::find_if(touches_.begin(), touches_.end(),
                             [&](const Touch& t) { return t.fingerId == e.id && !t.ended; });
      // A move or lift for a finger that is not down, or was already lifted this tick, is dropped.
      kept = it != touches_.end();
      if (!kept) break;
      // Compared before the position is overwritten. A lift at a new place therefore reads as both
      // moved and ended.
      if (it->position != IVec2{e.x, e.y}) it->moved = true;
      it->position = {e.x, e.y};
      if (e.kind == InputEventKind::TouchUp) it->ended = true;
      break;
    }
    case InputEventKind::PadAdded:
      // The count test comes first so that operator[] cannot create the pad just by asking. A pad
      // replugged in the tick it was removed starts again from an empty state.
      kept = pads_.count(e.id) == 0 || pads_[e.id].removed;
      if (kept) pads_[e.id] = Pad{};
      break;
    case InputEventKind::PadRemoved: {
      auto it = pads_.find(e.id);
      kept = it != pads_.end() && !it->second.removed;
      if (!kept) break;
      // Held buttons become ups, so code waiting for a release still gets one when the pad is
      // unplugged.
      for (const std::string& b : it->second.held) it->second.up.insert(b);
      it->second.held.clear();
      it->second.axes.clear();
      it->second.removed = true;  // its ups read this tick; gone next tick
      break;
    }
    case InputEventKind::PadButtonDown: {
      Pad& pad = pads_[e.id];  // a pad that reports is connected
      pad.removed = false;
      kept = !e.name.empty() && pad.held.insert(e.name).second;
      if (kept) pad.down.insert(e.name);
      break;
    }
    case InputEventKind::PadButtonUp: {
      // Looked up with find, since operator[] would make a stray release connect a pad.
      auto it = pads_.find(e.id);
      kept = it != pads_.end() && it->second.held.erase(e.name) > 0;
      if (kept) it->second.up.insert(e.name);
      break;
    }
    case InputEventKind::PadAxis: {
      Pad& pad = pads_[e.id];
      pad.removed = false;
      pad.axes[e.name] = std::clamp(e.value, -1.0f, 1.0f);
      break;
    }
    case InputEventKind::Screen:
      kept = ValidSize(e.x, e.y);
      if (kept) screenW_ = e.x, screenH_ = e.y;
      break;
    case InputEventKind::FocusLost:
      ReleaseEverything();
      break;
  }
  if (kept) events_.push_back(e);
}

// Held keys, pad buttons and the pointer get their up marks, just as if they had been let go. Pads
// stay connected with their axes at rest, and touches stay listed as ended until the next
// BeginTick.
void Input::ReleaseEverything() {
  for (const std::string& k : keysHeld_) keysUp_.insert(k);
  keysHeld_.clear();
  if (pointerHeld_) pointerHeld_ = false, pointerUp_ = true;
  for (Touch& t : touches_) t.ended = true;
  for (auto& [id, pad] : pads_) {
    for (const std::string& b : pad.held) pad.up.insert(b);
    pad.held.clear();
    pad.axes.clear();
  }
}

void Input::StartRecording() {
  recording_ = true;
  recordStart_ = tick_;
  recorded_ = {};
  // Presses land on widgets by pixel: a replay needs the screen they were made on.
  recorded_.events.push_back({0, InputEvent::Screen(screenW_, screenH_)});
}

InputRecording Input::StopRecording() {
  InputRecording out = std::move(recorded_);
  // The length is the number of BeginTick calls since the start: begun at tick 100 and stopped at
  // 190 gives 90. Without a recording in progress the result is empty.
  out.ticks = recording_ ? tick_ - recordStart_ : 0;
  recording_ = false;
  recorded_ = {};
  return out;
}

// Replaces a playback already under way. Keys and buttons held at this moment stay held, because
// only the playback fields are reset.
void Input::Play(InputRecording recording) {
  playback_ = std::move(recording);
  // The sort has to be stable: a key's down and up in the same tick must keep their order, or the
  // key would end up held.
  std::stable_sort(
      playback_.events.begin(), playback_.events.end(),
      [](const TimedInputEvent& a, const TimedInputEvent& b) { return a.tick < b.tick; });
  playStart_ = tick_;
  playNext_ = 0;
  playing_ = true;
}

Input& CurrentInput() { return Engine::Current().input(); }

}  // namespace sl
