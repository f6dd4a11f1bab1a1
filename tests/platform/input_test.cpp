// Input state per tick: keys, touches, pointer, gamepads, focus loss, record and playback.
#include "platform/input.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

using E = InputEvent;

// One tick of a key case: its events, then the expected GetKeyDown, GetKey and GetKeyUp for "A".
// Held is the state at the end of the tick, so a tap inside one tick is down and up but not held.
struct KeyTick {
  std::vector<InputEvent> events;
  bool down, held, up;
};
struct KeyCase {
  const char* name;
  std::vector<KeyTick> ticks;
};

// gtest finds this through argument-dependent lookup when it prints a parameter, so a failing case
// shows its name and not its raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyStates : public ::testing::TestWithParam<KeyCase> {};

// One Input lives through all the ticks of a case, so each row builds on the state the rows before
// it left, and reordering rows changes what they test.
TEST_P(KeyStates, ReadTheSameForTheWholeTick) {
  Input in;
  int t = 0;
  for (const KeyTick& tick : GetParam().ticks) {
    for (const InputEvent& e : tick.events) in.Push(e);
    in.BeginTick();
    // Read twice: every reader in a tick sees the same answer.
    for (int reader = 0; reader < 2; ++reader) {
      EXPECT_EQ(in.GetKeyDown("A"), tick.down) << "tick " << t;
      EXPECT_EQ(in.GetKey("A"), tick.held) << "tick " << t;
      EXPECT_EQ(in.GetKeyUp("A"), tick.up) << "tick " << t;
    }
    ++t;
  }
}

// The case name becomes the test name, so it must be unique here and hold only letters, digits or
// underscores. FocusLostLetsGo pushes no KeyUp: losing focus alone has to lift the key.
INSTANTIATE_TEST_SUITE_P(
    Input, KeyStates,
    ::testing::Values(KeyCase{"PressHoldRelease",
                              {{{E::KeyDown("A")}, true, true, false},
                               {{}, false, true, false},
                               {{}, false, true, false},
                               {{E::KeyUp("A")}, false, false, true},
                               {{}, false, false, false}}},
                      KeyCase{"RepeatedDownIsNotANewPress",
                              {{{E::KeyDown("A")}, true, true, false},
                               {{E::KeyDown("A"), E::KeyDown("A")}, false, true, false}}},
                      KeyCase{"TapWithinOneTick",
                              {{{E::KeyDown("A"), E::KeyUp("A")}, true, false, true},
                               {{}, false, false, false}}},
                      KeyCase{"UpWithoutDownIsIgnored", {{{E::KeyUp("A")}, false, false, false}}},
                      KeyCase{"OtherKeysDoNotCount",
                              {{{E::KeyDown("B"), E::KeyDown("Left")}, false, false, false}}},
                      KeyCase{"FocusLostLetsGo",
                              {{{E::KeyDown("A")}, true, true, false},
                               {{E::FocusLost()}, false, false, true},
                               {{}, false, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, TouchesByFingerAreTrackedAndNeverMoveThePointer) {
  Input in;
  in.Push(E::TouchDown(3, 100, 50));
  in.BeginTick();
  ASSERT_EQ(in.touches().size(), 1u);
  EXPECT_TRUE(in.touches()[0].began);

  // Finger 3 was pressed one tick ago, so it now reads as moved and no longer as began, while
  // finger 7 has just begun. startPosition keeps (100, 50) when position goes on to (120, 50).
  in.Push(E::TouchDown(7, 900, 60));
  in.Push(E::TouchMove(3, 120, 50));
  in.BeginTick();
  ASSERT_EQ(in.touches().size(), 2u);
  const Touch* three = in.FindTouch(3);
  ASSERT_NE(three, nullptr);
  EXPECT_FALSE(three->began);
  EXPECT_TRUE(three->moved);
  EXPECT_EQ(three->position, (IVec2{120, 50}));
  EXPECT_EQ(three->startPosition, (IVec2{100, 50}));
  EXPECT_TRUE(in.FindTouch(7)->began);

  in.Push(E::TouchUp(3, 130, 55));
  in.Push(E::TouchUp(42, 0, 0));  // a finger that is not down
  in.BeginTick();
  EXPECT_TRUE(in.FindTouch(3)->ended);  // listed for the tick it lifts in
  EXPECT_EQ(in.events().size(), 1u);    // the unknown finger's lift is dropped
  in.BeginTick();
  EXPECT_EQ(in.FindTouch(3), nullptr);
  EXPECT_NE(in.FindTouch(7), nullptr);

  // Touches went as far as (900, 60), yet the pointer has not left its starting (0, 0) and is not
  // pressed.
  EXPECT_FALSE(in.GetPointer());
  EXPECT_EQ(in.pointerPosition(), (IVec2{0, 0}));
}

TEST(Input, PointerPressAndPositionInWholePixels) {
  Input in;
  // Moving without pressing updates the position only. Press and release carry a position of their
  // own, so (30, 40) is reached below without a further move.
  in.Push(E::PointerMove(10, 20));
  in.BeginTick();
  EXPECT_FALSE(in.GetPointer());
  EXPECT_EQ(in.pointerPosition(), (IVec2{10, 20}));
  in.Push(E::PointerDown(11, 21));
  in.BeginTick();
  EXPECT_TRUE(in.GetPointerDown());
  EXPECT_TRUE(in.GetPointer());
  in.BeginTick();
  EXPECT_FALSE(in.GetPointerDown());
  EXPECT_TRUE(in.GetPointer());
  in.Push(E::PointerUp(30, 40));
  in.BeginTick();
  EXPECT_TRUE(in.GetPointerUp());
  EXPECT_FALSE(in.GetPointer());
  EXPECT_EQ(in.pointerPosition(), (IVec2{30, 40}));
  EXPECT_TRUE(in.touches().empty());
}

TEST(Input, GamepadButtonsAxesAndUnplugging) {
  Input in;
  in.Push(E::PadAdded(0));
  in.Push(E::PadButtonDown(0, "A"));
  in.Push(E::PadAxis(0, "LeftX", 0.5f));
  in.BeginTick();
  EXPECT_TRUE(in.IsPadConnected(0));
  EXPECT_TRUE(in.GetPadButtonDown(0, "A"));
  EXPECT_TRUE(in.GetPadButton(0, "A"));
  EXPECT_FALSE(in.GetPadButton(1, "A"));
  EXPECT_FLOAT_EQ(in.GetPadAxis(0, "LeftX"), 0.5f);

  // No button or axis event comes with the removal, so the lifted button and the axis at 0 follow
  // from the removal alone.
  in.Push(E::PadRemoved(0));
  in.BeginTick();
  EXPECT_TRUE(in.GetPadButtonUp(0, "A"));  // a held button lets go with the pad
  EXPECT_FALSE(in.GetPadButton(0, "A"));
  EXPECT_EQ(in.GetPadAxis(0, "LeftX"), 0);
  in.BeginTick();
  EXPECT_FALSE(in.IsPadConnected(0));
}

TEST(Input, ScreenSizeChangesByEventAndRefusesNonsense) {
  Input in;
  EXPECT_EQ(in.screenWidth(), 1280);
  in.Push(E::Screen(2340, 1080));
  in.BeginTick();
  EXPECT_EQ(in.screenWidth(), 2340);
  EXPECT_EQ(in.screenHeight(), 1080);
  // A width of 0 is refused, so the last good width, 2340, stays.
  in.Push(E::Screen(0, 1080));
  in.BeginTick();
  EXPECT_EQ(in.screenWidth(), 2340);
}

// Everything a reader can see of one tick, to compare a session with its playback.
std::string Snapshot(const Input& in) {
  // The first tick of the session below gives "Adh Space Left p0,0 t1@10b ": A down and held, the
  // pointer untouched, finger 1 at x 10 and just begun.
  std::string s;
  for (const char* k : {"A", "Space", "Left"})
    s += std::string(k) + (in.GetKeyDown(k) ? "d" : "") + (in.GetKey(k) ? "h" : "") +
         (in.GetKeyUp(k) ? "u" : "") + " ";
  s += "p" + std::to_string(in.pointerPosition().x) + "," + std::to_string(in.pointerPosition().y);
  s += in.GetPointer() ? "h " : " ";
  for (const Touch& t : in.touches())
    s += "t" + std::to_string(t.fingerId) + "@" + std::to_string(t.position.x) +
         (t.began ? "b" : "") + (t.ended ? "e" : "") + " ";
  return s;
}

TEST(Input, PlaybackOfARecordingGivesTheSameTicks) {
  const std::vector<std::vector<InputEvent>> session = {
      {E::KeyDown("A"), E::TouchDown(1, 10, 10)},
      {},
      {E::KeyDown("A"), E::TouchMove(1, 20, 10), E::PointerDown(5, 5)},  // a repeat: dropped
      {E::KeyUp("A"), E::KeyDown("Space"), E::KeyUp("Space")},
      {E::TouchUp(1, 25, 10), E::PointerUp(6, 6)},
      {}};
  Input live;
  live.BeginTick();  // recording starts at the next tick, whatever came before
  live.StartRecording();
  std::vector<std::string> seen;
  for (const auto& tick : session) {
    for (const InputEvent& e : tick) live.Push(e);
    live.BeginTick();
    seen.push_back(Snapshot(live));
  }
  const InputRecording rec = live.StopRecording();
  // Empty ticks count too, so the six rows make 6 ticks. The ten events are the screen, then 2, 0,
  // 2, 3, 2 and 0 from the rows in turn.
  EXPECT_EQ(rec.ticks, session.size());
  // The screen it was made on, then every event but the repeated key down.
  ASSERT_EQ(rec.events.size(), 10u);
  EXPECT_EQ(rec.events[0], (TimedInputEvent{0, E::Screen(1280, 720)}));

  Input replay;
  // Another screen size and three ticks already run make the replay start from a different place:
  // matching snapshots then show that the recording brings its own screen and that its ticks count
  // from Play.
  replay.SetScreenSize(800, 600);
  for (int i = 0; i < 3; ++i) replay.BeginTick();
  replay.Play(rec);
  for (std::size_t t = 0; t < session.size(); ++t) {
    replay.BeginTick();
    EXPECT_EQ(Snapshot(replay), seen[t]) << "tick " << t;
    EXPECT_EQ(replay.screenWidth(), 1280);
  }
  // The sixth BeginTick, one per recorded tick, is enough to end playback.
  EXPECT_FALSE(replay.playing());
}

}  // namespace
}  // namespace sl
