// The animator, tick by tick through the real engine: when events fire, how states end,
// what an interruption does to later events and to flag-track fields, and time modes.
#include <gtest/gtest.h>

#include "animation_probe.h"

namespace sl {
namespace {

using test::AnimProbe;

struct AnimatorTest : ::testing::Test {
  Engine engine;
  GameObject* obj = nullptr;
  AnimProbe* probe = nullptr;
  Animator* anim = nullptr;

  // The default state starts before tick 1, so its events at 0 fire in tick 1 and the
  // playhead stands at (k - 1) / 60 after tick k.
  Animator* Make(std::vector<AnimationClip> clips, std::string defaultState,
                 const std::string& name = "Fighter") {
    obj = engine.CreateObject(name);
    probe = obj->AddComponent<AnimProbe>();
    anim = obj->AddComponent<Animator>();
    anim->SetController(MakeController(std::move(clips), std::move(defaultState)));
    return anim;
  }
};

struct TimingCase {
  float eventTime;
  float speed;
  int expectedTick;
};

TEST_F(AnimatorTest, EventsFireOnceWhenThePlayheadPassesThem) {
  const TimingCase cases[] = {
      {0.0f, 1, 1},       // at 0: in the tick the state starts
      {1 / 60.0f, 1, 2},  // one tick of play
      {0.1f, 1, 7},       // reached exactly after six ticks of float time
      {0.105f, 1, 8},     // between ticks: the first tick whose playhead is past it
      {0.5f, 1, 31},      // at the clip's end
      {0.2f, 2, 7},       // double speed
      {0.5f, 0.5f, 61},   // half speed
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "event at " << c.eventTime << ", speed " << c.speed);
    Make({ClipBuilder("Swing", 0.5f).Hold().Event(c.eventTime, "Say", std::string("x")).Build()},
         "Swing");
    anim->speed = c.speed;
    std::uint64_t before = engine.frameCount();
    engine.RunTicks(80);
    EXPECT_EQ(probe->calls,
              std::vector<std::string>{"Say(x)@" + std::to_string(before + c.expectedTick)});
    engine.Destroy(obj);
    engine.Tick();
  }
}

TEST_F(AnimatorTest, EventArgumentsReachOnlyOperationsOfThatType) {
  Make({ClipBuilder("Idle", 1)
            .Loop()
            .Event(0, "Kick")
            .Event(0, "Kick", 2)
            .Event(0, "Say", std::string("left"))
            .Event(0, "Say")  // no Say without an argument: reaches nothing
            .Build()},
       "Idle");
  engine.Tick();
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Kick()@1", "Kick(2)@1", "Say(left)@1"}));
}

TEST_F(AnimatorTest, PlayingTheStateAlreadyPlayingDoesNotRestartIt) {
  Make({ClipBuilder("Walk", 1).Loop().Event(0, "Say", std::string("walk")).Build(),
        ClipBuilder("Boom", 0.1f).Hold().Event(0, "Say", std::string("boom")).Build(),
        ClipBuilder("Idle", 1).Loop().Build()},
       "Walk");
  engine.RunTicks(10);
  anim->Play("Walk");
  EXPECT_FLOAT_EQ(anim->time(), 9 / 60.0f);
  engine.Tick();
  EXPECT_FLOAT_EQ(anim->time(), 10 / 60.0f);
  EXPECT_EQ(probe->Count("Say(walk)"), 1);

  anim->Play("Idle");
  anim->Play("Walk");  // another state in between: starts again
  EXPECT_EQ(anim->time(), 0);
  engine.Tick();
  EXPECT_EQ(probe->Count("Say(walk)"), 2);

  // A held clip asked for every tick (an explosion repeated each frame) plays once.
  for (int i = 0; i < 20; ++i) {
    anim->Play("Boom");
    engine.Tick();
  }
  EXPECT_EQ(probe->Count("Say(boom)"), 1);
  EXPECT_TRUE(anim->reachedEnd());
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsEveryCycle) {
  Make({ClipBuilder("Run", 0.25f)
            .Loop()
            .Event(0, "Say", std::string("start"))
            .Event(0.1f, "Kick", 1)
            .Event(0.25f, "CastAttack")
            .Build()},
       "Run");
  engine.RunTicks(61);  // playhead at 1.0: four whole cycles
  EXPECT_EQ(probe->Count("Say(start)"), 5);
  EXPECT_EQ(probe->Count("Kick(1)"), 4);
  EXPECT_EQ(probe->Count("CastAttack"), 4);
  EXPECT_EQ(anim->loopCount(), 4);
  EXPECT_NEAR(anim->time(), 0, 1e-5);
  // At a wrap the old cycle's end comes before the new cycle's start.
  auto first = std::find(probe->calls.begin(), probe->calls.end(), "CastAttack@16");
  ASSERT_NE(first, probe->calls.end());
  EXPECT_EQ(*(first + 1), "Say(start)@16");
}

TEST_F(AnimatorTest, HeldClipStopsAtItsEndAndNextClipHandsOver) {
  Make({ClipBuilder("Attack1", 0.4f).Next("Idle").Event(0.4f, "CastAttack").Build(),
        ClipBuilder("Idle", 1).Loop().Event(0, "Say", std::string("idle")).Build(),
        ClipBuilder("Pose", 0.2f).Hold().Event(0.2f, "Kick", 7).Build()},
       "Attack1");
  engine.RunTicks(24);
  EXPECT_EQ(anim->currentState(), "Attack1");
  engine.Tick();  // playhead reaches 0.4: end event, then the next state starts at 0
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"CastAttack@25", "Say(idle)@25"}));
  EXPECT_EQ(anim->time(), 0);
  engine.Tick();
  EXPECT_FLOAT_EQ(anim->time(), 1 / 60.0f);

  anim->Play("Pose");
  engine.RunTicks(40);
  EXPECT_EQ(anim->currentState(), "Pose");
  EXPECT_TRUE(anim->reachedEnd());
  EXPECT_FLOAT_EQ(anim->time(), 0.2f);
  EXPECT_EQ(probe->Count("Kick(7)"), 1);
}

TEST_F(AnimatorTest, InterruptedStateFiresNoLaterEvent) {
  Make({ClipBuilder("Attack", 0.5f)
            .Next("Idle")
            .Event(0.1f, "CastAttack")  // its handler plays "Hit"
            .Event(0.1f, "Kick", 2)     // same moment, after the interruption
            .Event(0.3f, "Say", std::string("late"))
            .Build(),
        ClipBuilder("Hit", 0.3f).Hold().Event(0, "Say", std::string("hit")).Build(),
        ClipBuilder("Idle", 1).Loop().Build()},
       "Attack");
  probe->playOnCast = "Hit";
  engine.RunTicks(40);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"CastAttack@7", "Say(hit)@7"}));
  EXPECT_EQ(anim->currentState(), "Hit");
  EXPECT_TRUE(anim->reachedEnd());
}

TEST_F(AnimatorTest, StatePlayedOnAnEarlierAnimatorStartsInTheSameTick) {
  Animator* victim =
      Make({ClipBuilder("Idle", 1).Loop().Build(),
            ClipBuilder("Hit", 0.3f).Hold().Event(0, "Say", std::string("hit")).Build()},
           "Idle", "Victim");
  AnimProbe* victimProbe = probe;
  Make({ClipBuilder("Attack", 0.5f).Hold().Event(0.1f, "CastAttack").Build()}, "Attack",
       "Attacker");
  probe->playOnCast = "Hit";
  probe->castTarget = victim;
  engine.RunTicks(7);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"CastAttack@7"});
  EXPECT_EQ(victim->currentState(), "Hit");
  EXPECT_EQ(victimProbe->calls, std::vector<std::string>{"Say(hit)@7"});
  EXPECT_EQ(victim->time(), 0);
  engine.Tick();
  EXPECT_FLOAT_EQ(victim->time(), 1 / 60.0f);
}

TEST_F(AnimatorTest, RoutineEventStartsTheRoutineOnItsComponent) {
  Make({ClipBuilder("Attack", 0.2f).Hold().RoutineEvent(0.2f, "ReturnIdle").Build(),
        ClipBuilder("Idle", 1).Loop().Event(0, "Say", std::string("idle")).Build()},
       "Attack");
  engine.RunTicks(18);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"ReturnIdle@13"});
  EXPECT_EQ(anim->currentState(), "Attack");
  engine.Tick();  // the routine's wait of 0.1 ends, it plays Idle before the animators step
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(probe->calls.back(), "Say(idle)@19");
}

// Defend sets the guard at 0 and more later; Hit sets nothing; DefendHold sets the guard at 0.
std::vector<AnimationClip> GuardClips() {
  return {ClipBuilder("Idle", 1).Loop().Build(),
          ClipBuilder("Defend", 1)
              .Loop()
              .Flag(0, "isDefend", true)
              .Flag(0.1f, "combo", 3)
              .Flag(0.5f, "reach", 2.5f)
              .Build(),
          ClipBuilder("Guard", 0.2f).Next("Idle").Flag(0, "isDefend", true).Build(),
          ClipBuilder("Hit", 0.3f).Next("Idle").Build(),
          ClipBuilder("DefendHold", 0.5f).Hold().Flag(0, "isDefend", true).Build()};
}

TEST_F(AnimatorTest, InterruptedStateReturnsItsFlagFieldsToTemplateValues) {
  Make(GuardClips(), "Idle");
  probe->combo = 9;  // set by code after creation: not the template value
  anim->Play("Defend");
  EXPECT_TRUE(probe->isDefend);  // a flag at 0 holds from the request on
  engine.RunTicks(10);
  EXPECT_EQ(probe->combo, 3);
  anim->Play("Hit");
  EXPECT_FALSE(probe->isDefend);
  EXPECT_EQ(probe->combo, 0);
  EXPECT_FLOAT_EQ(probe->reach, 1.5f);  // never reached: left as it was
}

TEST_F(AnimatorTest, NewStateSettingTheFieldAtZeroKeepsIt) {
  Make(GuardClips(), "Idle");
  anim->Play("Defend");
  engine.RunTicks(10);
  anim->Play("DefendHold");
  EXPECT_TRUE(probe->isDefend);
  EXPECT_EQ(probe->combo, 0);
  engine.RunTicks(60);  // held at its end: still in the state
  EXPECT_TRUE(probe->isDefend);
  anim->Play("Idle");
  EXPECT_FALSE(probe->isDefend);
}

TEST_F(AnimatorTest, StateEndingIntoTheNextReturnsItsFields) {
  Make(GuardClips(), "Guard");
  EXPECT_TRUE(probe->isDefend);
  engine.RunTicks(12);
  EXPECT_TRUE(probe->isDefend);
  engine.Tick();
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_FALSE(probe->isDefend);
}

TEST_F(AnimatorTest, HidingLeavesTheStateAndShowingPlaysTheDefault) {
  Make(GuardClips(), "Idle");
  anim->Play("Defend");
  engine.RunTicks(10);
  obj->SetActive(false);
  EXPECT_FALSE(probe->isDefend);
  EXPECT_EQ(probe->combo, 0);
  EXPECT_EQ(anim->currentState(), "");
  anim->Play("Defend");  // refused while hidden
  EXPECT_FALSE(probe->isDefend);
  obj->SetActive(true);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(anim->time(), 0);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileGameTimeOnesStandStill) {
  Animator* game = Make(
      {ClipBuilder("Run", 1).Loop().Event(0.25f, "Say", std::string("g")).Build()}, "Run", "Game");
  AnimProbe* gameProbe = probe;
  Animator* free =
      Make({ClipBuilder("Run", 1).Loop().Event(0.25f, "Say", std::string("u")).Build()}, "Run",
           "Unscaled");
  free->updateMode = AnimatorUpdateMode::UnscaledTime;
  engine.SetTimeScale(0);
  engine.RunTicks(31);
  EXPECT_FLOAT_EQ(free->time(), 0.5f);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Say(u)@16"});
  EXPECT_EQ(game->time(), 0);
  EXPECT_TRUE(gameProbe->calls.empty());

  game->updateMode = AnimatorUpdateMode::UnscaledTime;  // switched at run time
  engine.RunTicks(15);
  EXPECT_FLOAT_EQ(game->time(), 0.25f);
  EXPECT_EQ(gameProbe->calls, std::vector<std::string>{"Say(g)@46"});
}

}  // namespace
}  // namespace sl
