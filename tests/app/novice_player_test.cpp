// The beginner at the keys: it plays the player's fighter through key events alone (the
// fighter stays the player's, not the computer's), a quarter of a second behind what
// happens, lands blows, and a match it plays replays exactly from its recording.
#include "app/novice_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/headless_runner.h"
#include "app/options.h"
#include "app/replay_file.h"
#include "fighter/input_controller.h"
#include "match/battle_harness.h"

namespace sl::test {

class NovicePlayerTest : public BattleHarness {};

TEST_F(NovicePlayerTest, PlaysThroughTheKeysAfterAPersonsReaction) {
  Solo(0, 1);
  PlayerController* me = Player(0);
  PlayerController* them = Enemy(0);
  ASSERT_TRUE(me && them);
  engine->input().StartRecording();
  NovicePlayer novice(3);
  // Ticks counted as the recording counts them: the loop's first is 0.
  std::uint64_t startTick = 0;
  bool started = false;
  for (int tick = 0; tick < 60 * 12 && them->health > 0 && me->health > 0; ++tick) {
    engine->Tick();
    if (!started && InputController::instance && InputController::instance->hasStart) {
      started = true;
      startTick = static_cast<std::uint64_t>(tick);
    }
    novice.Step(*engine);
  }
  const InputRecording keys = engine->input().StopRecording();
  ASSERT_TRUE(started) << "the match never started";
  // The fighter is never handed to the computer: its keys drive it.
  EXPECT_FALSE(me->autoController);
  EXPECT_FALSE(me->GetComponent<AI>()->enabled());
  std::uint64_t firstKey = 0;
  for (const TimedInputEvent& e : keys.events)
    if (e.event.kind == InputEventKind::KeyDown) {
      firstKey = e.tick;
      break;
    }
  ASSERT_GT(firstKey, 0u) << "no key was pressed";
  // Nothing before a person could have seen the fight begin.
  EXPECT_GE(firstKey, startTick + NoviceHabits{}.reactionTicks);
  EXPECT_LT(them->health, them->maxHealth) << "the beginner never landed a blow";
}

TEST(NoviceReplayTest, ANoviceMatchReplaysFromItsKeys) {
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("strikeline-novice-" + std::to_string(getpid()) + ".replay"))
                               .string();
  Log::SetEcho(false);
  Options o;
  o.headless = true;
  o.novice = true;
  o.seed = 21;
  o.mode = Options::Mode::Solo;
  o.level = 0;
  o.recordFile = file;
  std::ostringstream out, err;
  ASSERT_EQ(RunHeadlessMatch(o, out, err), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("level: easy (novice at the keys)"), std::string::npos) << out.str();
  ReplayFile recorded;
  std::string error;
  ASSERT_TRUE(LoadReplayFile(file, recorded, error)) << error;
  EXPECT_FALSE(recorded.computerLead);
  EXPECT_EQ(recorded.picks.level, 0);
  EXPECT_GT(recorded.input.events.size(), 10u);
  Options replay;
  replay.replayFile = file;
  std::ostringstream again, againErr;
  EXPECT_EQ(RunHeadlessMatch(replay, again, againErr), 0) << again.str() << againErr.str();
  EXPECT_NE(again.str().find("replay matches its record"), std::string::npos) << again.str();
  std::filesystem::remove(file);
}

}  // namespace sl::test
