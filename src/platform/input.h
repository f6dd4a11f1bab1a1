// Input state of one tick. A backend (or a test, or a recorded file) pushes input events;
// BeginTick turns the queued events into this tick's state, which then reads the same for
// every reader until the next tick: keys, the primary pointer, touches by finger, gamepads
// and the screen size. Touch never doubles as the pointer: a backend drops the mouse
// events its platform synthesizes from touches.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace sl {

enum class InputEventKind {
  KeyDown,
  KeyUp,
  PointerDown,  // primary button; x, y
  PointerMove,
  PointerUp,
  TouchDown,  // id = finger; x, y
  TouchMove,
  TouchUp,
  PadAdded,  // id = gamepad
  PadRemoved,
  PadButtonDown,  // id = gamepad, name = button
  PadButtonUp,
  PadAxis,    // id = gamepad, name = axis, value in [-1, 1] (y axes: up is positive)
  Screen,     // x, y = new width and height in pixels
  FocusLost,  // everything held is let go (the app went to the background)
};

struct InputEvent {
  InputEventKind kind = InputEventKind::KeyDown;
  std::string name;  // key, gamepad button or axis
  int id = 0;        // finger or gamepad
  int x = 0, y = 0;  // whole pixels, origin bottom left
  float value = 0;   // axis value

  bool operator==(const InputEvent&) const = default;

  static InputEvent KeyDown(std::string key) { return Make(InputEventKind::KeyDown, key); }
  static InputEvent KeyUp(std::string key) { return Make(InputEventKind::KeyUp, key); }
  static InputEvent PointerDown(int x, int y) {
    return Make(InputEventKind::PointerDown, {}, 0, x, y);
  }
  static InputEvent PointerMove(int x, int y) {
    return Make(InputEventKind::PointerMove, {}, 0, x, y);
  }
  static InputEvent PointerUp(int x, int y) { return Make(InputEventKind::PointerUp, {}, 0, x, y); }
  static InputEvent TouchDown(int finger, int x, int y) {
    return Make(InputEventKind::TouchDown, {}, finger, x, y);
  }
  static InputEvent TouchMove(int finger, int x, int y) {
    return Make(InputEventKind::TouchMove, {}, finger, x, y);
  }
  static InputEvent TouchUp(int finger, int x, int y) {
    return Make(InputEventKind::TouchUp, {}, finger, x, y);
  }
  static InputEvent PadAdded(int pad) { return Make(InputEventKind::PadAdded, {}, pad); }
  static InputEvent PadRemoved(int pad) { return Make(InputEventKind::PadRemoved, {}, pad); }
  static InputEvent PadButtonDown(int pad, std::string button) {
    return Make(InputEventKind::PadButtonDown, button, pad);
  }
  static InputEvent PadButtonUp(int pad, std::string button) {
    return Make(InputEventKind::PadButtonUp, button, pad);
  }
  static InputEvent PadAxis(int pad, std::string axis, float value) {
    return Make(InputEventKind::PadAxis, axis, pad, 0, 0, value);
  }
  static InputEvent Screen(int width, int height) {
    return Make(InputEventKind::Screen, {}, 0, width, height);
  }
  static InputEvent FocusLost() { return Make(InputEventKind::FocusLost); }

  static InputEvent Make(InputEventKind kind, std::string name = {}, int id = 0, int x = 0,
                         int y = 0, float value = 0) {
    InputEvent e;
    e.kind = kind;
    e.name = std::move(name);
    e.id = id;
    e.x = x;
    e.y = y;
    e.value = value;
    return e;
  }
};

// Names the game and the recorded files use; a backend maps its own codes onto them.
bool IsKeyName(const std::string& name);        // "A".."Z", "0".."9", "Left", "Space", "F1"...
bool IsPadButtonName(const std::string& name);  // "A", "B", "X", "Y", "Start", "DPadLeft"...
bool IsPadAxisName(const std::string& name);    // "LeftX", "LeftY", ..., "TriggerRight"
const std::vector<std::string>& KeyNames();
const std::vector<std::string>& PadButtonNames();
const std::vector<std::string>& PadAxisNames();

struct Touch {
  int fingerId = 0;
  IVec2 position;
  IVec2 startPosition;
  bool began = false;  // went down this tick
  bool moved = false;  // moved this tick
  bool ended = false;  // lifted this tick (still listed for this one tick)
};

// Input events stamped with the tick they arrive in, counted from the start of a recording.
struct TimedInputEvent {
  std::uint64_t tick = 0;
  InputEvent event;
  bool operator==(const TimedInputEvent&) const = default;
};
struct InputRecording {
  std::vector<TimedInputEvent> events;  // ticks never decrease
  std::uint64_t ticks = 0;              // length (ticks 0 .. ticks-1); 0 if not given
  bool operator==(const InputRecording&) const = default;
};

class Input {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  // Queues an event for the next BeginTick.
  void Push(InputEvent e) { pending_.push_back(std::move(e)); }
  // Step 1 of the tick: the queued (and played back) events become this tick's state.
  void BeginTick();

  // Keys: went down this tick, held after this tick's events, went up this tick. A key
  // pressed and released within one tick reads down and up, not held.
  bool GetKeyDown(const std::string& key) const {
    return !keysBlocked_ && keysDown_.count(key) > 0;
  }
  bool GetKey(const std::string& key) const { return !keysBlocked_ && keysHeld_.count(key) > 0; }
  bool GetKeyUp(const std::string& key) const { return !keysBlocked_ && keysUp_.count(key) > 0; }
  bool AnyKeyDown() const { return !keysBlocked_ && !keysDown_.empty(); }
  // A modal card on top of everything takes the keys and pad buttons: while blocked they
  // all read up, so nothing behind it acts on them.
  void SetKeysBlocked(bool blocked) { keysBlocked_ = blocked; }
  bool keysBlocked() const { return keysBlocked_; }

  // Primary pointer (mouse button); position in whole pixels, origin bottom left.
  bool GetPointerDown() const { return pointerDown_; }
  bool GetPointer() const { return pointerHeld_; }
  bool GetPointerUp() const { return pointerUp_; }
  IVec2 pointerPosition() const { return pointerPos_; }

  // Touches held this tick, plus those lifted this tick, in the order they went down.
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;

  // Gamepads by index, buttons and axes by name.
  bool IsPadConnected(int pad) const { return pads_.count(pad) > 0; }
  std::vector<int> connectedPads() const;
  bool GetPadButtonDown(int pad, const std::string& button) const;
  bool GetPadButton(int pad, const std::string& button) const;
  bool GetPadButtonUp(int pad, const std::string& button) const;
  float GetPadAxis(int pad, const std::string& axis) const;

  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  // Sets the size at once (a backend at start-up); during play a Screen event does it.
  void SetScreenSize(int width, int height);

  // This tick's events in arrival order, without the ones that changed nothing (a repeated
  // key down, a move or lift of a finger that is not down): widgets read presses from it.
  const std::vector<InputEvent>& events() const { return events_; }
  std::uint64_t tickCount() const { return tick_; }  // BeginTick calls so far

  // Recording stamps every applied event with the tick since StartRecording (the first
  // BeginTick after it is tick 0), after a Screen event with the size at the start; a
  // SetScreenSize while recording is kept as a Screen event too. Playback pushes a
  // recording's events in the ticks they were stamped with, counted the same way, ahead of
  // events pushed live.
  void StartRecording();
  InputRecording StopRecording();
  bool recording() const { return recording_; }
  void Play(InputRecording recording);
  bool playing() const { return playing_; }
  void StopPlayback() { playing_ = false; }

 private:
  struct Pad {
    std::set<std::string> held, down, up;
    std::map<std::string, float> axes;
    bool removed = false;  // unplugged this tick: its buttons read up, then it goes
  };
  void Apply(const InputEvent& e);
  void ReleaseEverything();
  bool ValidSize(int w, int h) const { return w > 0 && h > 0; }

  std::vector<InputEvent> pending_;
  std::vector<InputEvent> events_;
  std::set<std::string> keysHeld_, keysDown_, keysUp_;
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  IVec2 pointerPos_;
  std::vector<Touch> touches_;
  std::map<int, Pad> pads_;
  int screenW_ = kDefaultWidth, screenH_ = kDefaultHeight;
  std::uint64_t tick_ = 0;
  bool keysBlocked_ = false;

  bool recording_ = false;
  std::uint64_t recordStart_ = 0;
  InputRecording recorded_;
  bool playing_ = false;
  std::uint64_t playStart_ = 0;
  std::size_t playNext_ = 0;
  InputRecording playback_;
};

// The input of the current engine.
Input& CurrentInput();

}  // namespace sl
