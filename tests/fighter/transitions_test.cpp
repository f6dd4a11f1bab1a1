// The fighter's transition table: operation x state x flags -> refused, or new state,
// animation and layer.
#include <functional>

#include "fighter_fixture.h"

namespace sl::test {
namespace {

// Describes one row of a table that puts a fresh fighter into a condition, applies one operation
// and compares state, animation and layer with what is expected. The setup and the operation run
// back to back with no tick between them, so the rows test the immediate effect of a call. Refused
// operations show up as nothing having changed since the setup. The later tests let time pass, for
// turning, the jump count and what landing does to a walk, a stun or a pending attack routine.
struct TransitionCase {
  const char* name;
  std::function<void(PlayerController&)> setup;
  std::function<void(PlayerController&)> op;
  State state;
  const char* anim;   // "" when the animation must not change
  const char* layer;  // "" when the layer must not change
};

class TransitionTest : public FighterStage {};

TEST_F(TransitionTest, Table) {
  auto none = [](PlayerController&) {};
  auto charging = [](PlayerController& p) { p.ChangeToCharge(); };
  // Five seconds is far longer than a row lasts, so the stun can't run out on its own.
  auto stunned = [](PlayerController& p) { p.GetStunForTime(5); };
  auto walking = [](PlayerController& p) { p.ChangeToMoveRight(); };
  auto defending = [](PlayerController& p) { p.ChangeToDefend(); };
  auto inSkill = [](PlayerController& p) {
    // Slots start out recovering, so without this the skill would be refused and the row would
    // test an idle fighter.
    p.skillStatus[0]->canUseSkill = true;
    p.UseSkill(1);
  };
  // The teleport rows sit on either side of a strict limit: exactly 2.5 energy is refused and 2.6
  // is enough. Rows that start in a charge show that attacking, walking and teleporting leave it
  // by themselves, while defending does not.
  const TransitionCase cases[] = {
      {"idle on a dead fighter is refused",
       [](PlayerController& p) {
         // The fighter walks first, since refusing idle to one already idle would look the same as
         // accepting it. Health is then written directly, which brings no knock-down to replace
         // the walk.
         p.ChangeToMoveRight();
         p.health = 0;
       },
       [](PlayerController& p) { p.ChangeToIdle(); }, State::MOVING, "Move", ""},
      {"walk left from idle", none, [](PlayerController& p) { p.ChangeToMoveLeft(); },
       State::MOVING, "Move", ""},
      {"walk while stunned is refused", stunned, [](PlayerController& p) { p.ChangeToMoveLeft(); },
       State::STUN, "Damaged", ""},
      {"walk while defending is refused", defending,
       [](PlayerController& p) { p.ChangeToMoveLeft(); }, State::DEFEND, "Defend", ""},
      {"walk leaves the charge first", charging, [](PlayerController& p) { p.ChangeToMoveRight(); },
       State::MOVING, "Move", ""},
      {"a move button while charging dashes", charging,
       [](PlayerController& p) { p.ProcessMoveLeft(); }, State::MOVING, "FastMove", ""},
      {"stop while walking returns to idle", walking, [](PlayerController& p) { p.StopMove(); },
       State::IDLE, "Idle", "Player"},
      {"stop while charging is refused", charging, [](PlayerController& p) { p.StopMove(); },
       State::CHARGE, "Charge", ""},
      {"jump keeps the state", walking, [](PlayerController& p) { p.Jump(); }, State::MOVING,
       "Jump", "PlayerUsingSkill"},
      {"jump while defending is refused", defending, [](PlayerController& p) { p.Jump(); },
       State::DEFEND, "Defend", ""},
      {"teleport needs more than 2.5 energy",
       [](PlayerController& p) { p.currentTimeDefend = 2.5f; },
       [](PlayerController& p) { p.ChangeToTeleport(); }, State::IDLE, "", ""},
      {"teleport with energy", [](PlayerController& p) { p.currentTimeDefend = 2.6f; },
       [](PlayerController& p) { p.ChangeToTeleport(); }, State::TELEPORTING, "Teleport",
       "Teleport"},
      {"teleport leaves the charge first", charging,
       [](PlayerController& p) { p.ChangeToTeleport(); }, State::TELEPORTING, "Teleport",
       "Teleport"},
      {"charge from walking", walking, [](PlayerController& p) { p.Charge(); }, State::CHARGE,
       "Charge", ""},
      {"charge while stunned is refused", stunned, [](PlayerController& p) { p.Charge(); },
       State::STUN, "Damaged", ""},
      {"uncharge", charging, [](PlayerController& p) { p.UnCharge(); }, State::IDLE, "Idle", ""},
      {"defend from idle", none, [](PlayerController& p) { p.ChangeToDefend(); }, State::DEFEND,
       "Defend", ""},
      {"defend while charging is refused", charging,
       [](PlayerController& p) { p.ChangeToDefend(); }, State::CHARGE, "Charge", ""},
      {"undefend", defending, [](PlayerController& p) { p.ChangeToUnDefend(); }, State::IDLE,
       "Idle", "Player"},
      {"attack leaves the charge", charging, [](PlayerController& p) { p.Attack(); },
       State::ATTACKING, "Attack1", ""},
      {"attack during a skill is refused", inSkill, [](PlayerController& p) { p.Attack(); },
       State::SKILL, "Skill1", "PlayerUsingSkill"},
      {"skill on a recovering slot is refused", none, [](PlayerController& p) { p.UseSkill(1); },
       State::IDLE, "", ""},
      {"skill from defend",
       [](PlayerController& p) {
         // Only the second slot is made ready, the one this row uses, so the result depends on the
         // guard giving way to the skill.
         p.skillStatus[1]->canUseSkill = true;
         p.ChangeToDefend();
       },
       [](PlayerController& p) { p.UseSkill(2); }, State::SKILL, "Skill2", "PlayerUsingSkill"},
      {"skill of a slot that does not exist is refused", none,
       [](PlayerController& p) { p.UseSkill(4); }, State::IDLE, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController* p = Spawn(Side::PLAYER, 0);
    Settle();
    // Many rows expect idle as the sign of a refusal, so a fighter that had not settled would make
    // them meaningless.
    ASSERT_EQ(p->currentState, State::IDLE);
    c.setup(*p);
    // Both are read after the setup, so an empty expectation means unchanged by the operation,
    // whatever the setup did.
    std::string animBefore = Anim(p), layerBefore = LayerOf(p);
    c.op(*p);
    EXPECT_EQ(p->currentState, c.state);
    EXPECT_EQ(Anim(p), std::string(c.anim).empty() ? animBefore : c.anim);
    EXPECT_EQ(LayerOf(p), std::string(c.layer).empty() ? layerBefore : c.layer);
    Destroy(p->gameObject());
    // Gives the removal a frame before the next row spawns its fighter at the same spot.
    engine.Tick();
  }
}

TEST_F(TransitionTest, FacingTurnsWalkAndIsIgnoredDuringSkillAndStun) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  EXPECT_EQ(p->GetIntDirection(), 1);
  p->ChangeToMoveLeft();
  float x0 = p->gameObject()->transform.position().x;
  engine.RunTicks(30);
  EXPECT_EQ(p->GetIntDirection(), -1);
  // Half a second of walking has to cover more than one unit to the left.
  EXPECT_LT(p->gameObject()->transform.position().x, x0 - 1.0f);
  p->GetStunForTime(1);
  // Ignored because of the stun, so the fighter still faces left. The forced call below skips that
  // check, as a blow needs to when it turns its target.
  p->ChangeDirection("right");
  EXPECT_EQ(p->GetIntDirection(), -1);
  p->ForceChangeDirection("right");
  EXPECT_EQ(p->GetIntDirection(), 1);
  // Facing right is the zero rotation; facing left is a half turn about y.
  EXPECT_EQ(p->gameObject()->transform.eulerAngles(), Vec3(0, 0, 0));
}

TEST_F(TransitionTest, DoubleJumpCountsButIsRefusedAndLandingResets) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  p->Jump();
  // Gives the fighter time to leave the ground, so the second jump really is one in the air.
  engine.RunTicks(5);
  EXPECT_TRUE(p->isJumping);
  p->Jump();
  // The refused jump is still counted, so the number can exceed the jumps made until landing sets
  // it back to 0.
  EXPECT_EQ(p->currentNumJump, 2);
  // Three seconds is ample for the jump to end.
  engine.RunTicks(180);
  EXPECT_FALSE(p->isJumping);
  EXPECT_EQ(p->currentNumJump, 0);
  EXPECT_EQ(p->currentState, State::IDLE);
  EXPECT_EQ(LayerOf(p), "Player");
}

TEST_F(TransitionTest, LandingKeepsWalkOrStunAndCancelsAttackRoutines) {
  struct Case {
    const char* name;
    std::function<void(PlayerController&)> inAir;
    State after;
    const char* anim;
    // True for the row whose attack routine is still waiting when the fighter touches down.
    // Checking the state at landing can't show whether it was cancelled, so that row runs on past
    // its due time.
    bool routinePending;  // then landing must have cancelled it
  };
  const Case cases[] = {
      {"walking jump lands walking", [](PlayerController&) {}, State::MOVING, "Move", false},
      {"stunned in the air stays stunned", [](PlayerController& p) { p.GetStunForTime(10); },
       State::STUN, "Damaged", false},
      {"attacking in the air goes idle and cancels the attack's return",
       [](PlayerController& p) {
         // The attack animation's return to idle, still waiting when the fighter lands.
         p.delayTimeAtk = 3;
         // With a delay of 3 s, the return to idle would come about 180 ticks from here, well
         // after the landing.
         p.StartRoutine(p.ReturnIdleAfterAttack());
         // Written directly, so the only routine added here is the one started above and no attack
         // clip brings its own.
         p.currentState = State::ATTACKING;
       },
       State::IDLE, "Idle", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController* p = Spawn(Side::PLAYER, 0);
    Settle();
    p->ChangeToMoveRight();
    p->Jump();
    engine.RunTicks(3);
    c.inAir(*p);
    // Ends as soon as the fighter lands. The bound of 300 ticks, or 5 s, keeps a fighter that
    // never lands from hanging the test, and is shorter than the 10 s stun.
    for (int i = 0; i < 300 && p->isJumping; ++i) engine.Tick();
    EXPECT_FALSE(p->isJumping);
    EXPECT_EQ(p->currentState, c.after);
    EXPECT_EQ(Anim(p), c.anim);
    if (c.routinePending) {
      // Past the return's moment, a state it would end stays (set directly: a walk would
      // cancel the routines itself).
      p->currentState = State::MOVING;
      // Counted from the landing, 200 ticks exceed the whole 180 tick delay, so a surviving
      // routine would have turned this state to idle by now.
      engine.RunTicks(200);
      EXPECT_EQ(p->currentState, State::MOVING) << "the attack's return was cancelled";
    }
    Destroy(p->gameObject());
    engine.Tick();
  }
}

}  // namespace
}  // namespace sl::test
