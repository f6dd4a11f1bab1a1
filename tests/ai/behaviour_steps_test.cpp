// One per-frame step of each acting behaviour against a target in reach, out of reach,
// out of sight, behind, too close, at an edge, and with a team mate or something else in the way.
#include <optional>

#include "ai_fixture.h"

namespace sl::test {
namespace {

// Places an AI-steered fighter and a target on a stage, puts the AI by hand into a chosen
// behaviour and checks what a single tick makes of it. A StepCase row holds the positions, flags
// and expected result; StepTest turns it into spawned fighters, a first tick that reads the
// tuning, a reset, and the one tick that is judged. StepFlagsTest runs longer scripts for rules
// that one tick cannot show, such as moves allowed once per spell and jump counts over several
// seconds. In both, values that the first tick would overwrite have to be set after it.
struct StepCase {
  const char* name = "";
  Behaviour behaviour = Behaviour::SIMPLE_ATTACK;
  // Whether the target is ahead or behind follows from this, the facing and targetX together. With
  // the fighter at 0 and facing right, a target at 5 is ahead and one at -3 is behind; the
  // out-of-sight rows use -15 and an unknown target.
  float aiX = 0;
  bool aiFacesLeft = false;
  // With the fighter at 0, the rows below place the distances like this: 0.5 is too close for an
  // idle fighter, 1.3 is struck in a melee run, 2.5 is within reach of skill slot 1, and 6 has to
  // be walked to first. Slot 3 is used on a target as far off as 5.
  float targetX = 5;
  bool known = true;  // the target is already the AI's (else it must be found ahead)
  // Unset means that no team mate is spawned. A mate in the view does not stop the fighter: with
  // one at 1 and the target at 5 it walks on, whereas an obstacle at the same place holds it still
  // in a skill run.
  std::optional<float> mateX = std::nullopt;
  std::optional<float> obstacleX = std::nullopt;  // a body that is no fighter, such as a skill's
  int slot = 1;                                   // skill slot the SKILL_ATTACK run is for
  // With false and the target in reach at 2.5, the fighter stands idle but stays in SKILL_ATTACK:
  // it waits for the slot and does not give up the run.
  bool slotReady = true;
  // Two slot 3 rows differ in this flag alone. With the target at 5, a lying one makes the fighter
  // charge and wait, and one that is merely still gets the skill.
  bool targetLying = false;
  // Shows that a charge is not broken off to back away: at 0.5 an idle fighter would walk off, but
  // one already charging stays in CHARGE.
  bool fighterCharging = false;
  // After one tick:
  State state = State::IDLE;
  // The default suits melee rows only. A row for another behaviour has to name its result, even
  // when the behaviour is expected to stay as it was.
  Behaviour after = Behaviour::SIMPLE_ATTACK;
  int facing = 0;  // 1 right, -1 left, 0 not checked
};

// Lets the test framework print a failing row by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const StepCase& c) { return os << c.name; }

class StepTest : public AiStage, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, OneFrame) {
  const StepCase& c = GetParam();
  PlayerController* fighter = Spawn(Side::ENEMY, c.aiX, c.aiFacesLeft);
  PlayerController* target = Spawn(Side::PLAYER, c.targetX);
  // Only the fighter under test should be looking for a target, so the finder is switched off
  // here, and on the mate below.
  target->GetComponent<FindTarget>()->SetEnabled(false);
  if (c.mateX) {
    PlayerController* mate = Spawn(Side::ENEMY, *c.mateX);
    mate->GetComponent<FindTarget>()->SetEnabled(false);
  }
  if (c.obstacleX) {
    GameObject* obstacle = engine.CreateObject("Obstacle");
    // The height is the one the fighter is reset to below, so the obstacle stands level with it
    // and in its line of view.
    obstacle->transform.SetPosition({*c.obstacleX, 0.8f, 0});
    auto* box = obstacle->AddComponent<BoxCollider2D>();
    box->size = {0.4f, 0.4f};
    // A trigger reports overlaps without pushing bodies apart, so it affects the fighter through
    // the AI's view and not by blocking its way.
    box->isTrigger = true;
  }
  Settle();
  AI* ai = Steer(fighter);
  engine.Tick();  // the AI's first frame reads the tuning, then steps as it was
  // The first tick may already have moved the fighter, changed its behaviour or found a target, so
  // from here on everything the case depends on is set again.
  ai->current_behaviour = c.behaviour;
  // An empty reference makes the AI find the target by itself during the judged tick. A known
  // target can also lie behind the fighter, where the view ahead would not meet it.
  ai->enemy = c.known ? Ref<PlayerController>(target) : Ref<PlayerController>();
  ai->indexUsingSkill = c.slot;
  // Slots count from 1 and the array from 0, so slot 3 reads element 2. The length has to match
  // the behaviour, because the field was assigned directly and nothing else has adjusted the view
  // for it.
  ai->viewLength = c.behaviour == Behaviour::SKILL_ATTACK ? ai->skillViewsLength[c.slot - 1]
                                                          : ai->attackViewLength;
  // Run-away is also entered through its own method, because the bare assignment above runs none
  // of its entry code. The first tick has to come before this, so that the tuning is already read.
  if (c.behaviour == Behaviour::RUN_AWAY) ai->ChangeToRunAway();
  Ready(fighter, c.slot, c.slotReady);
  target->unGetDamageWhileLying = c.targetLying;
  // Clears whatever action the first tick started, so that a state seen after the judged tick
  // comes from that tick. Without this, a leftover walk could pass for a new decision to move.
  fighter->ChangeToIdle();
  fighter->gameObject()->transform.SetPosition({c.aiX, 0.8f, 0});
  fighter->ForceChangeDirection(c.aiFacesLeft ? "left" : "right");
  // Comes after ChangeToIdle, which would otherwise replace the charge before the judged tick.
  if (c.fighterCharging) fighter->Charge();

  // Exactly one tick is judged. More would let the fighter walk into reach or the behaviour change
  // again, and the row would no longer describe a single step.
  engine.Tick();
  EXPECT_EQ(fighter->currentState, c.state);
  EXPECT_EQ(ai->current_behaviour, c.after);
  // Rows that leave facing at 0 make no claim about direction, so a row that cares about it must
  // say 1 or -1.
  if (c.facing) {
    EXPECT_EQ(fighter->GetIntDirection(), c.facing);
  }
}

// Melee run: strike what is in reach, walk to what is ahead, turn to what is behind.
INSTANTIATE_TEST_SUITE_P(SimpleAttack, StepTest,
                         ::testing::Values(StepCase{.name = "in_reach",
                                                    .behaviour = Behaviour::SIMPLE_ATTACK,
                                                    .targetX = 1.3f,
                                                    .state = State::ATTACKING},
                                           StepCase{.name = "ahead_out_of_reach",
                                                    .behaviour = Behaviour::SIMPLE_ATTACK,
                                                    .targetX = 5,
                                                    .known = false,
                                                    .state = State::MOVING,
                                                    .facing = 1},
                                           StepCase{.name = "ahead_to_the_left",
                                                    .behaviour = Behaviour::SIMPLE_ATTACK,
                                                    .aiFacesLeft = true,
                                                    .targetX = -5,
                                                    .known = false,
                                                    .state = State::MOVING,
                                                    .facing = -1},
                                           StepCase{.name = "out_of_sight",
                                                    .behaviour = Behaviour::SIMPLE_ATTACK,
                                                    .targetX = -15,
                                                    .known = false,
                                                    .state = State::CHARGE},
                                           StepCase{.name = "behind",
                                                    .behaviour = Behaviour::SIMPLE_ATTACK,
                                                    .targetX = -3,
                                                    .state = State::IDLE,
                                                    .after = Behaviour::IDLE,
                                                    .facing = 1},
                                           StepCase{.name = "team_mate_in_the_ray_walks_on",
                                                    .behaviour = Behaviour::SIMPLE_ATTACK,
                                                    .targetX = 5,
                                                    .known = false,
                                                    .mateX = 1.0f,
                                                    .state = State::MOVING,
                                                    .facing = 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Skill run: use the slot on what is in its reach, otherwise approach.
INSTANTIATE_TEST_SUITE_P(SkillAttack, StepTest,
                         ::testing::Values(StepCase{.name = "in_reach_slot_ready",
                                                    .behaviour = Behaviour::SKILL_ATTACK,
                                                    .targetX = 2.5f,
                                                    .state = State::SKILL,
                                                    .after = Behaviour::SKILL_ATTACK},
                                           StepCase{.name = "in_reach_slot_recovering",
                                                    .behaviour = Behaviour::SKILL_ATTACK,
                                                    .targetX = 2.5f,
                                                    .slotReady = false,
                                                    .state = State::IDLE,
                                                    .after = Behaviour::SKILL_ATTACK},
                                           StepCase{.name = "team_mate_in_the_ray_walks_on",
                                                    .behaviour = Behaviour::SKILL_ATTACK,
                                                    .targetX = 5,
                                                    .mateX = 1.0f,
                                                    .state = State::MOVING,
                                                    .after = Behaviour::SKILL_ATTACK,
                                                    .facing = 1},
                                           StepCase{.name = "team_mate_alongside_target_behind",
                                                    .behaviour = Behaviour::SKILL_ATTACK,
                                                    .targetX = -3,
                                                    .mateX = 0.2f,
                                                    .state = State::CHARGE,
                                                    .after = Behaviour::IDLE,
                                                    .facing = 1},
                                           StepCase{.name = "other_body_in_the_ray_holds_still",
                                                    .behaviour = Behaviour::SKILL_ATTACK,
                                                    .targetX = 5,
                                                    .obstacleX = 1.0f,
                                                    .state = State::IDLE,
                                                    .after = Behaviour::SKILL_ATTACK},
                                           StepCase{.name = "out_of_reach",
                                                    .behaviour = Behaviour::SKILL_ATTACK,
                                                    .targetX = 6,
                                                    .state = State::MOVING,
                                                    .after = Behaviour::SKILL_ATTACK,
                                                    .facing = 1},
                                           StepCase{.name = "still_target_slot_target_lying",
                                                    .behaviour = Behaviour::SKILL_ATTACK,
                                                    .targetX = 5,
                                                    .slot = 3,
                                                    .targetLying = true,
                                                    .state = State::CHARGE,
                                                    .after = Behaviour::SKILL_ATTACK},
                                           StepCase{.name = "still_target_slot_target_still",
                                                    .behaviour = Behaviour::SKILL_ATTACK,
                                                    .targetX = 5,
                                                    .slot = 3,
                                                    .state = State::SKILL,
                                                    .after = Behaviour::SKILL_ATTACK},
                                           StepCase{.name = "out_of_sight",
                                                    .behaviour = Behaviour::SKILL_ATTACK,
                                                    .targetX = -15,
                                                    .known = false,
                                                    .state = State::CHARGE,
                                                    .after = Behaviour::SKILL_ATTACK},
                                           StepCase{.name = "behind",
                                                    .behaviour = Behaviour::SKILL_ATTACK,
                                                    .targetX = -3,
                                                    .state = State::CHARGE,
                                                    .after = Behaviour::IDLE,
                                                    .facing = 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Idle: stand, and back away once from a target that comes too close.
INSTANTIATE_TEST_SUITE_P(Idle, StepTest,
                         ::testing::Values(StepCase{.name = "at_a_distance",
                                                    .behaviour = Behaviour::IDLE,
                                                    .targetX = 3,
                                                    .state = State::IDLE,
                                                    .after = Behaviour::IDLE},
                                           StepCase{.name = "too_close_on_the_right",
                                                    .behaviour = Behaviour::IDLE,
                                                    .targetX = 0.5f,
                                                    .state = State::MOVING,
                                                    .after = Behaviour::IDLE,
                                                    .facing = -1},
                                           StepCase{.name = "too_close_on_the_left",
                                                    .behaviour = Behaviour::IDLE,
                                                    .targetX = -0.5f,
                                                    .state = State::MOVING,
                                                    .after = Behaviour::IDLE,
                                                    .facing = 1},
                                           StepCase{.name = "same_x_backs_away_left",
                                                    .behaviour = Behaviour::IDLE,
                                                    .targetX = 0,
                                                    .state = State::MOVING,
                                                    .after = Behaviour::IDLE,
                                                    .facing = -1},
                                           StepCase{.name = "too_close_while_charging",
                                                    .behaviour = Behaviour::IDLE,
                                                    .targetX = 0.5f,
                                                    .fighterCharging = true,
                                                    .state = State::CHARGE,
                                                    .after = Behaviour::IDLE},
                                           StepCase{.name = "out_of_sight",
                                                    .behaviour = Behaviour::IDLE,
                                                    .targetX = -15,
                                                    .known = false,
                                                    .state = State::CHARGE,
                                                    .after = Behaviour::IDLE}),
                         [](const auto& info) { return std::string(info.param.name); });

// Run-away: flee while within the danger distance; safe or at an edge, wait for the end.
INSTANTIATE_TEST_SUITE_P(RunAway, StepTest,
                         ::testing::Values(StepCase{.name = "danger_on_the_right",
                                                    .behaviour = Behaviour::RUN_AWAY,
                                                    .targetX = 2,
                                                    .state = State::MOVING,
                                                    .after = Behaviour::RUN_AWAY,
                                                    .facing = -1},
                                           StepCase{.name = "danger_on_the_left",
                                                    .behaviour = Behaviour::RUN_AWAY,
                                                    .targetX = -2,
                                                    .state = State::MOVING,
                                                    .after = Behaviour::RUN_AWAY,
                                                    .facing = 1},
                                           StepCase{.name = "safe",
                                                    .behaviour = Behaviour::RUN_AWAY,
                                                    .targetX = 5,
                                                    .state = State::CHARGE,
                                                    .after = Behaviour::RUN_AWAY},
                                           StepCase{.name = "at_the_left_edge_still_flees",
                                                    .behaviour = Behaviour::RUN_AWAY,
                                                    .aiX = -9.2f,
                                                    .targetX = -8,
                                                    .state = State::MOVING,
                                                    .after = Behaviour::RUN_AWAY,
                                                    .facing = -1},
                                           StepCase{.name = "out_of_sight",
                                                    .behaviour = Behaviour::RUN_AWAY,
                                                    .targetX = -15,
                                                    .known = false,
                                                    .state = State::CHARGE,
                                                    .after = Behaviour::RUN_AWAY}),
                         [](const auto& info) { return std::string(info.param.name); });

// Behaviours without a step leave the fighter alone.
INSTANTIATE_TEST_SUITE_P(Waiting, StepTest,
                         ::testing::Values(StepCase{.name = "after_skill",
                                                    .behaviour = Behaviour::AFTER_SKILL,
                                                    .targetX = 1.3f,
                                                    .state = State::IDLE,
                                                    .after = Behaviour::AFTER_SKILL},
                                           StepCase{.name = "damaged",
                                                    .behaviour = Behaviour::DAMAGED,
                                                    .targetX = 1.3f,
                                                    .state = State::IDLE,
                                                    .after = Behaviour::DAMAGED},
                                           StepCase{.name = "defend",
                                                    .behaviour = Behaviour::DEFEND,
                                                    .targetX = 1.3f,
                                                    .state = State::IDLE,
                                                    .after = Behaviour::DEFEND}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the same stage without a parameter, so that each test can script its own series of ticks.
class StepFlagsTest : public AiStage {};

TEST_F(StepFlagsTest, RunAwayFlagsAndTheIdleBackAwayHappenOncePerSpell) {
  // The fighter starts at 0 facing right with its target at 5, the same layout as the "safe" row
  // above.
  auto [fighter, ai, target] = Duel(0, false, 5);
  engine.Tick();
  // Handing over the target makes each later step depend on distance alone. It stays known after
  // the fighter is moved to the far side of it, where a view to the right would miss it.
  ai->enemy = Ref<PlayerController>(target);

  ai->ChangeToRunAway();
  engine.Tick();
  // A distance of 5 is outside the danger distance, so one tick is enough to mark the spell as
  // safe. The edge flag must stay down, since the fighter is nowhere near an edge.
  EXPECT_TRUE(ai->isSafe);
  EXPECT_FALSE(ai->hasTouchEdgeScreen);

  // A second spell is started so that the edge is met while fleeing anew and not in the spell that
  // has already been marked safe.
  ai->ChangeToRunAway();
  // This is further out than the 9.2 at which the left-edge row still flees, so the tick must take
  // it as the edge.
  fighter->gameObject()->transform.SetPosition({9.5f, 0.8f, 0});
  engine.Tick();
  EXPECT_TRUE(ai->hasTouchEdgeScreen);
  float x = X(fighter);
  // The position is recorded and the fighter stopped first. If the step still gave orders at the
  // edge, the next five ticks would change the state or x.
  fighter->ChangeToIdle();
  engine.RunTicks(5);  // at the edge the step waits for the pending end
  EXPECT_EQ(fighter->currentState, State::IDLE);
  EXPECT_FLOAT_EQ(X(fighter), x);

  ai->current_behaviour = Behaviour::IDLE;
  // Assigning the behaviour directly skips the code that normally starts an idle spell, so the
  // flag is cleared by hand to stand for a fresh one.
  ai->hasJumpInIdleState = false;
  // Target at 5, fighter at 4.5: the gap of 0.5 is the one that makes the idle rows above back
  // away.
  fighter->gameObject()->transform.SetPosition({4.5f, 0.8f, 0});
  engine.Tick();
  EXPECT_TRUE(ai->hasJumpInIdleState);
  // The flag goes up together with a walk, as MOVING shows, so it records the backing away and not
  // a jump in the air.
  EXPECT_EQ(fighter->currentState, State::MOVING);
  fighter->ChangeToIdle();
  // Restores the very same gap of 0.5. Only the raised flag differs from the first time, so
  // staying idle can be put down to it.
  fighter->gameObject()->transform.SetPosition({4.5f, 0.8f, 0});
  engine.Tick();
  EXPECT_EQ(fighter->currentState, State::IDLE);  // once per idle spell
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// Counts the jumps the AI asks of the fighter over `ticks` (each request raises the jump
// count, also one refused in the air; landing resets it), keeping `caster` in its skill.
int JumpsOver(Engine& engine, PlayerController* p, int ticks, PlayerController* caster = nullptr) {
  int jumps = 0;
  // Starting from the present count keeps jumps made before the call out of the result.
  int before = p->currentNumJump;
  for (int t = 0; t < ticks; ++t) {
    // Done before the tick, so the AI finds the caster in its skill on each frame. When a skill
    // has ended, slot 1, which is element 0 here, is made ready by hand and used again without
    // waiting for it to recover.
    if (caster && !caster->IsUsingSkill()) {
      caster->skillStatus[0]->canUseSkill = true;
      caster->UseSkill(1);
    }
    engine.Tick();
    const int now = p->currentNumJump;
    // A rise adds the difference and a fall means a landing reset the count, so whatever it shows
    // now is new. Going from 0 to 1 adds 1, from 1 to 0 adds nothing, and from 2 to 1 adds 1 for a
    // jump asked in the tick that landed.
    jumps += now >= before ? now - before : now;
    before = now;
  }
  return jumps;
}

TEST_F(StepFlagsTest, PercentJumpIsAThresholdTheDrawMustBeat) {
  // The two ends of the range make the result independent of the random draws: at 0 a jump is
  // expected at every chance, at 1 none at all. No seed has to be chosen for either.
  for (float percentJump : {0.0f, 1.0f}) {
    SCOPED_TRACE(percentJump);
    // Dodging a target in its skill: at most once per attack run.
    auto [fighter, ai, target] = Duel(0, false, 5);
    target->GetComponent<FindTarget>()->SetEnabled(false);
    // The AI reads its tuning in this first tick, so percentJump has to be set after it or the
    // shipped value would take its place.
    engine.Tick();
    ai->percentJump = percentJump;
    // The slow walk keeps the target out of reach for the whole count. A single jump then shows
    // the limit of one per run, and not a run that ended early.
    fighter->normalMoveSpeed = 0.5f;  // a long run, several jumps long
    fighter->ChangeToIdle();
    // Starts a new attack run after the setup tick, so the one dodge it allows is still unused
    // when counting begins.
    ai->ChangeToAttack();
    // The target is kept casting for all 180 ticks, three seconds, so the reason to dodge never
    // goes away. Even so, one jump is expected and not one per frame or per cast.
    EXPECT_EQ(JumpsOver(engine, fighter, 180, target), percentJump == 0 ? 1 : 0);

    // Fleeing: a chance every periodTimeInRunaway seconds.
    engine.RunTicks(60);
    // Timed changes left over from the attack run could switch the behaviour in the middle of the
    // next count. They are stopped before ChangeToRunAway, so that nothing the new spell starts is
    // cancelled with them.
    ai->StopAllRoutines();
    fighter->ChangeToIdle();
    // Moves both edges far beyond what the fighter can cover in the count, since a fighter that
    // touches an edge stops fleeing and waits.
    ai->minX = -100, ai->maxX = 100;
    // With both bounds at 100 the danger distance can only be 100, and the target is far nearer
    // than that. The fighter is never safe and keeps fleeing throughout.
    ai->minDangerDistance = ai->maxDangerDistance = 100;
    ai->ChangeToRunAway();
    // No caster is passed, so these jumps cannot be dodges. The 215 ticks are about 3.6 seconds,
    // chosen to end after the third chance and before the fourth; changing the period or the tick
    // count shifts the expected 3.
    EXPECT_EQ(JumpsOver(engine, fighter, 215), percentJump == 0 ? 3 : 0);
    // Both passes share one engine, so this pair has to go before the next Duel spawns its own.
    // Otherwise the old fighters would stand in the new one's view. The tick that follows gives
    // the engine a frame to carry out the removal.
    Destroy(fighter->gameObject());
    Destroy(target->gameObject());
    engine.Tick();
  }
}

}  // namespace
}  // namespace sl::test
