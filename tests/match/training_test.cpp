// The training tools through the real battle: frame data of a known move, the combo counter,
// the dummy's replay of a recording, the reset, and the overlay's switches.
#include <cmath>

#include "fighter/input_controller.h"
#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "match/training_tools.h"
#include "platform/animator.h"
#include "platform/debug_lines.h"
#include "platform/input_file.h"

namespace sl::test {

class TrainingTest : public BattleHarness {
 public:
  // Starts the fight without the countdown, then runs two ticks before the tools are used. A
  // failed ASSERT in here leaves only this helper, not the test that called it.
  void Training(int player = 0, int enemy = 2) {
    StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", player}, {"enemyIndex", enemy}});
    spawner()->StartGame();
    Ticks(2);
    ASSERT_NE(tools(), nullptr);
  }
  TrainingTools* tools() { return TrainingTools::instance.get(); }
  static float X(PlayerController* p) { return p->gameObject()->transform.position().x; }
  static float Y(PlayerController* p) { return p->gameObject()->transform.position().y; }
  // Only queues the event; a tick has to run before the game reacts, so tests run one between
  // pressing and releasing.
  void KeyDown(const std::string& k) { engine->input().Push(InputEvent::KeyDown(k)); }
  void KeyUp(const std::string& k) { engine->input().Push(InputEvent::KeyUp(k)); }
};

// Start-up, active and recovery of the first attack equal the clip's own event times.
TEST_F(TrainingTest, FrameDataOfTheFirstAttackFollowsItsClip) {
  Training();
  PlayerController* me = Player(0);
  PlayerController* foe = Enemy(0);
  // Side by side, so the blow lands.
  foe->gameObject()->transform.SetPosition({X(me) + 0.6f * me->attackLength, Y(foe), 0});
  Ticks(30);
  const Animator* anim = me->GetComponent<Animator>();
  const AnimationClip* clip = nullptr;
  for (const AnimationClip& c : anim->controller()->clips)
    if (c.state == "Attack1") clip = &c;
  ASSERT_NE(clip, nullptr);
  // The value -1 means not found yet. The two ASSERT_GE lines after the loop rely on it to reject
  // a clip without a hit or without a return to idle.
  float firstCast = -1, lastCast = -1, backToIdle = -1;
  for (const AnimEvent& e : clip->events) {
    if (e.op == "CastAttack" || e.op == "CastLastHit") {
      if (firstCast < 0) firstCast = e.time;
      lastCast = e.time;
    }
    // The event only starts the routine; the fighter is idle again delayTimeAtk seconds later, so
    // that wait belongs to the recovery.
    if (e.routine == "ReturnIdleAfterAttack" && backToIdle < 0)
      backToIdle = e.time + me->delayTimeAtk;
  }
  ASSERT_GE(firstCast, 0) << "Attack1 casts no hit";
  ASSERT_GE(backToIdle, 0) << "Attack1 never returns to idle";

  const float healthBefore = foe->health;
  KeyDown("A");
  Ticks(1);
  KeyUp("A");
  // Two seconds, so the move is over and its frame data complete before being read.
  Ticks(120);
  const FrameData& d = tools()->frameData().last();
  ASSERT_TRUE(d.valid);
  EXPECT_EQ(d.move, "Attack1");
  // An event takes effect on the first tick at or after its time, hence rounding up: 0.11 s is 6.6
  // ticks and gives 7. The small subtraction keeps float noise such as 6.0000005 from becoming 7.
  auto ticks = [](float seconds) { return static_cast<int>(std::ceil(seconds * 60 - 1e-3)); };
  EXPECT_EQ(d.startup, ticks(firstCast));
  // Subtracts rounded ticks rather than rounding the difference. Casts at 0.11 s and 0.20 s fall
  // on ticks 7 and 12, so 5 are active, while rounding the 0.09 s gap would give 6.
  EXPECT_EQ(d.active, ticks(lastCast) - ticks(firstCast));
  EXPECT_EQ(d.recovery, ticks(backToIdle) - ticks(lastCast));
  EXPECT_FLOAT_EQ(d.damage, healthBefore - foe->health);
  EXPECT_GT(d.damage, 0);
  EXPECT_FALSE(d.guarded);
  EXPECT_NE(TextAt("Canvas/Training/Readouts/FrameData"), "<none>");
}

// Glassen's third skill strikes three times and hands over to its end clip before she is back
// in idle: the readout spans the whole move, as the fighter is seen to play it tick by tick.
TEST_F(TrainingTest, FrameDataOfAMultiHitSkillSpansAllItsClips) {
  Training(5, 2);
  PlayerController* me = Player(0);
  PlayerController* foe = Enemy(0);
  ASSERT_EQ(NameOf(me), "Glassen");
  foe->gameObject()->transform.SetPosition({X(me) + 2.5f, Y(foe), 0});
  Ticks(30);
  me->skillStatus[2]->canUseSkill = true;
  me->UseSkill(3);
  ASSERT_EQ(me->currentState, PlayerController::type_state::SKILL);
  const Animator* anim = me->GetComponent<Animator>();
  const int casts0 = me->hitCasts;
  std::vector<int> casts;
  std::vector<std::string> clips{anim->currentState()};
  int idleAt = -1;
  for (int t = 0; t < 240 && idleAt < 0; ++t) {
    const int before = me->hitCasts;
    Ticks(1);
    if (me->hitCasts > before) casts.push_back(t);
    if (anim->currentState() != clips.back()) clips.push_back(anim->currentState());
    if (anim->currentState() == "Idle") idleAt = t;
  }
  ASSERT_GE(casts.size(), 2u) << "a single blow";
  ASSERT_GE(clips.size(), 3u) << "a single clip before idle";
  ASSERT_GT(me->hitCasts, casts0);
  ASSERT_GE(idleAt, 0) << "never back in idle";
  const FrameData& d = tools()->frameData().last();
  ASSERT_TRUE(d.valid);
  EXPECT_EQ(d.move, "Skill3");
  EXPECT_EQ(d.startup, casts.front());  // the skill clip is first seen at tick 0
  EXPECT_EQ(d.active, casts.back() - casts.front());
  EXPECT_EQ(d.recovery, idleAt - casts.back());
  EXPECT_GT(d.damage, 0);
}

TEST_F(TrainingTest, ComboCountsChainedHitsAndEndsAfterTheComboTime) {
  Training();
  PlayerController* me = Player(0);
  PlayerController* foe = Enemy(0);
  const int comboTicks = static_cast<int>(me->MAX_COMBO_TIME * 60);
  for (int i = 0; i < 3; ++i) {
    foe->GetLightAttack(9);
    // Half the combo time between hits keeps the chain alive; after the third hit the count still
    // stands at 3, with 3 * 9 = 27 damage.
    Ticks(comboTicks / 2);
  }
  EXPECT_EQ(tools()->combo().hits(), 3);
  EXPECT_EQ(tools()->combo().Text(), "3 HITS \u00b7 27");
  Ticks(comboTicks);  // the chain breaks
  EXPECT_EQ(tools()->combo().hits(), 0);
  EXPECT_EQ(tools()->combo().Text(), "");
  // A late hit starts a new combo, and a hit after a gap longer than the combo time too.
  foe->GetLightAttack(9);
  Ticks(comboTicks + 5);
  foe->GetLightAttack(4);
  Ticks(1);
  EXPECT_EQ(tools()->combo().hits(), 1);
  // Only the last hit counts: had the chain survived the gap, the damage would be 9 + 4 = 13.
  EXPECT_FLOAT_EQ(tools()->combo().damage(), 4);
}

// The dummy does toward the player what the player did toward it, tick for tick.
TEST_F(TrainingTest, RecordedInputsReplayMirroredOnTheDummy) {
  Training(0, 0);  // the same fighter on both sides
  PlayerController* me = Player(0);
  PlayerController* foe = Enemy(0);
  // The two must face each other at the start, since the replay is mirrored by facing.
  ASSERT_EQ(me->GetIntDirection(), 1);
  ASSERT_EQ(foe->GetIntDirection(), -1);
  // Both start from their spawn points, right after a reset.
  const Vec3 meStart = spawner()->spawnPoint[0]->transform.position();
  const Vec3 foeStart = spawner()->spawnPoint[1]->transform.position();
  tools()->Reset();
  // Record is a toggle. This call starts recording; the second one, after the loop, stops it and
  // puts the dummy into Replay.
  tools()->Record();
  std::vector<Vec2> mine;
  const struct {
    int tick;
    const char* key;
    bool down;
  } script[] = {{2, "Right", true},   {22, "Right", false}, {30, "Space", true},
                {31, "Space", false}, {80, "Left", true},   {90, "Left", false}};
  const int length = 130;
  for (int t = 0; t < length; ++t) {
    for (const auto& s : script)
      if (s.tick == t) (s.down ? KeyDown(s.key) : KeyUp(s.key));
    // Keys are queued before the tick, so sample t already includes the input of tick t. The
    // replay loop samples at the same point, which makes the two lists comparable entry by entry.
    Ticks(1);
    mine.push_back({X(me) - meStart.x, Y(me) - meStart.y});
  }
  tools()->Record();
  ASSERT_EQ(tools()->dummy, TrainingTools::Dummy::Replay);
  // The recording is an input file.
  InputRecording parsed;
  std::string error;
  ASSERT_TRUE(ParseInput(tools()->recordingText, "recording", parsed, error)) << error;
  EXPECT_NE(tools()->recordingText.find("key-down Left"), std::string::npos);

  tools()->Reset();  // the dummy starts its recording over from its spawn point
  std::vector<Vec2> theirs;
  for (int t = 0; t < length; ++t) {
    // No keys are sent in this loop, so whatever the dummy does comes from the recording.
    Ticks(1);
    theirs.push_back({X(foe) - foeStart.x, Y(foe) - foeStart.y});
  }
  // Guards the comparison below: if the player had stood still, two lists of zeros would match.
  // Tick 40 is ten after the jump key, tick 25 shortly after the walk.
  EXPECT_GT(std::abs(mine[40].y), 0.1f) << "the player did not jump";
  EXPECT_GT(std::abs(mine[25].x), 0.1f) << "the player did not walk";
  for (int t = 0; t < length; ++t) {
    // Horizontal travel is opposite and height equal: 1.2 to the right for the player must be 1.2
    // to the left for the dummy.
    EXPECT_NEAR(theirs[t].x, -mine[t].x, 1e-3f) << "tick " << t;
    EXPECT_NEAR(theirs[t].y, mine[t].y, 1e-3f) << "tick " << t;
  }
}

TEST_F(TrainingTest, ResetRestoresHealthEnergyPositionsAndCooldowns) {
  Training();
  PlayerController* me = Player(0);
  PlayerController* foe = Enemy(0);
  const Vec3 meStart = spawner()->spawnPoint[0]->transform.position();
  const Vec3 foeStart = spawner()->spawnPoint[1]->transform.position();
  // From here to the tick, everything the reset has to restore is disturbed: health, guard energy,
  // positions and skill cooldowns.
  me->GetLightAttack(30);
  foe->GetStrongAttack(300);
  me->currentTimeDefend = 0.5f;
  me->gameObject()->transform.SetPosition({meStart.x + 2, meStart.y, 0});
  foe->gameObject()->transform.SetPosition({foeStart.x - 3, foeStart.y + 1, 0});
  for (auto& s : me->skillStatus) s->UseSkill();
  Ticks(3);

  Press("Canvas/Training/DummyControls/Reset");
  Ticks(1);
  for (PlayerController* p : {me, foe}) {
    EXPECT_EQ(p->currentState, PlayerController::type_state::IDLE) << NameOf(p);
    EXPECT_FLOAT_EQ(p->currentTimeDefend, p->maxTimeDefend) << NameOf(p);
    for (auto& s : p->skillStatus) {
      // Skills are ready at once after a reset, unlike at the start of a battle, where they begin
      // with their cooldown running.
      EXPECT_TRUE(s->canUseSkill) << NameOf(p);
      EXPECT_FLOAT_EQ(s->cooldown, 0) << NameOf(p);
    }
  }
  EXPECT_FLOAT_EQ(me->health, me->maxHealth);
  // The dummy returns to the raised training health, while the player returns to its own maximum.
  EXPECT_FLOAT_EQ(foe->health, PlayerSpawner::kTrainingHealth);
  EXPECT_NEAR(X(me), meStart.x, 0.05f);
  EXPECT_NEAR(X(foe), foeStart.x, 0.05f);
  // Ready at once: the player walks on the next tick.
  KeyDown("Right");
  Ticks(3);
  EXPECT_GT(X(me), meStart.x);
}

TEST_F(TrainingTest, DummyModesAndTheOverlayAnswerButtonsAndKeys) {
  Training();
  PlayerController* foe = Enemy(0);
  EXPECT_TRUE(Shown("Canvas/Training/DummyControls"));
  EXPECT_FALSE(Shown("Canvas/Training/Readouts"));
  EXPECT_FALSE(engine->debugLines().recording());

  // One switch drives both the readouts and the recording of debug lines; the key O must turn off
  // what this button turned on.
  Press("Canvas/Training/DummyControls/Boxes");
  Ticks(2);
  EXPECT_TRUE(Shown("Canvas/Training/Readouts"));
  EXPECT_TRUE(engine->debugLines().recording());
  EXPECT_FALSE(engine->debugLines().lines().empty()) << "no ray recorded with the overlay on";
  Key("O");
  Ticks(1);
  EXPECT_FALSE(Shown("Canvas/Training/Readouts"));

  // The button and the key U step through the same list of dummy modes, here to Guard and then on
  // to Jump.
  Press("Canvas/Training/DummyControls/Dummy");
  Ticks(20);
  EXPECT_EQ(tools()->dummy, TrainingTools::Dummy::Guard);
  EXPECT_EQ(TextAt("Canvas/Training/DummyControls/Dummy/Label"), "Dummy: Guard");
  EXPECT_EQ(foe->currentState, PlayerController::type_state::DEFEND);
  Key("U");
  Ticks(60);
  EXPECT_EQ(tools()->dummy, TrainingTools::Dummy::Jump);
  EXPECT_NE(foe->currentState, PlayerController::type_state::DEFEND);
  bool jumped = false;
  // The moment of the jump is not fixed, so up to 90 ticks, one and a half seconds, are watched
  // and the loop ends at the first jump seen.
  for (int i = 0; i < 90 && !jumped; ++i) {
    Ticks(1);
    jumped = foe->isJumping;
  }
  EXPECT_TRUE(jumped);
}

// Outside training the tools stay hidden and the dummy is left alone.
TEST_F(TrainingTest, SoloShowsNoTrainingTools) {
  Solo(0, 2);
  Ticks(2);
  EXPECT_FALSE(Shown("Canvas/Training/DummyControls"));
  EXPECT_FALSE(Shown("Canvas/Training/Readouts"));
}

}  // namespace sl::test
