// The fighter's per-frame step: defend energy, dashing, the stage clamp and the combo.
#include "fighter_fixture.h"

namespace sl::test {
namespace {

// Runs single fighters through the engine tick by tick and checks what each frame does to their
// energy, speed, position and attack chain. Energy and limits are set by hand after the fighter
// has settled, so the expected tick counts follow from simple rates. Defending and dashing spend
// the same currentTimeDefend, and walking or standing refills it.
class PerFrameTest : public FighterStage {};

TEST_F(PerFrameTest, DefendDrainsOnlyThePlayerControlledFighter) {
  struct Case {
    const char* name;
    Side side;
    bool autoController;
    bool drains;
  };
  for (Case c :
       {Case{"player", Side::PLAYER, false, true}, Case{"team mate", Side::PLAYER, true, false},
        Case{"opponent", Side::ENEMY, false, false}}) {
    SCOPED_TRACE(c.name);
    PlayerController* p = Spawn(c.side, 0);
    // Being on the player's side isn't enough to drain: a team mate has the same side and differs
    // only in this flag.
    p->autoController = c.autoController;
    Settle();
    p->currentTimeDefend = 1;
    p->ChangeToDefend();
    // Guarding spends one unit per second, so 30 ticks take 1 down to 0.5 and the 31 that follow
    // empty it.
    engine.RunTicks(30);
    if (c.drains) {
      EXPECT_NEAR(p->currentTimeDefend, 0.5f, 1e-3);
      EXPECT_TRUE(p->isDefend);  // the clip's flag track
      engine.RunTicks(31);
      EXPECT_EQ(p->currentState, State::IDLE);  // energy ran out
      EXPECT_FALSE(p->isDefend);                // the flag returns when the state is left
    } else {
      // The exact comparison also rules out recovery while the guard is held.
      EXPECT_FLOAT_EQ(p->currentTimeDefend, 1);
      EXPECT_EQ(p->currentState, State::DEFEND);
    }
    Destroy(p->gameObject());
    engine.Tick();
  }
}

TEST_F(PerFrameTest, EmptyEnergyDefendLastsOneFrame) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  p->currentTimeDefend = 0;
  // Starting with no energy isn't refused; the next frame's step finds it empty and ends the
  // guard.
  p->ChangeToDefend();
  engine.Tick();
  EXPECT_EQ(p->currentState, State::IDLE);
}

TEST_F(PerFrameTest, DashDrainsEnergyThenBecomesAWalk) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  p->currentTimeDefend = 0.5f;
  p->ChangeToFastMoveRight();
  engine.Tick();
  EXPECT_NEAR(p->currentTimeDefend, 0.5f - 2.5f / 60.0f, 1e-4);
  // Starts at 1 for the tick already run above. Draining 0.5 at 2.5 per second takes 0.2 s, or 12
  // ticks, and the walking speed is back after the 13th.
  int ticks = 1;
  for (; ticks < 30 && p->moveSpeed == p->fastMoveSpeed; ++ticks) engine.Tick();
  EXPECT_EQ(ticks, 13);  // 0.5 s of energy at 2.5 per second
  EXPECT_FLOAT_EQ(p->currentTimeDefend, 0);
  EXPECT_FLOAT_EQ(p->moveSpeed, p->normalMoveSpeed);
  EXPECT_EQ(p->currentState, State::MOVING);
  EXPECT_EQ(Anim(p), "Move");
  p->StopMove();
  engine.RunTicks(60);
  EXPECT_NEAR(p->currentTimeDefend, 1.0f, 0.05f);  // walking and standing recover
}

TEST_F(PerFrameTest, StageClampHoldsAWalkAndBringsBackALivingFighterInAnyState) {
  auto* gc = engine.CreateObject("GameController")->AddComponent<GameController>();
  gc->minPointX = -2;
  gc->maxPointX = 2;
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  p->ChangeToMoveRight();
  engine.RunTicks(120);
  EXPECT_FLOAT_EQ(p->gameObject()->transform.position().x, 2);
  p->StopMove();
  // A skill, a hold or a throw may set it past; reeling or not, it stands at the limit by the
  // end of the frame, where an opponent can reach it...
  p->gameObject()->transform.SetPosition({5, 0.3f, 0});
  p->currentState = State::STUN;
  engine.Tick();
  EXPECT_FLOAT_EQ(p->gameObject()->transform.position().x, 2);
  // ...but a knocked-out fighter lies where it fell.
  p->health = 0;
  p->gameObject()->transform.SetPosition({5, 0.3f, 0});
  engine.Tick();
  EXPECT_GT(p->gameObject()->transform.position().x, 4.9f);
}

TEST_F(PerFrameTest, HeldAttackChainsTheComboAndWraps) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  p->StartDoingCombo();
  std::vector<std::string> seen;
  // Stops at five attacks or 200 ticks. A name is recorded only when it differs from the last, so
  // one attack lasting many frames counts once.
  for (int i = 0; i < 200 && seen.size() < 5; ++i) {
    engine.Tick();
    std::string a = Anim(p);
    if (a.starts_with("Attack") && (seen.empty() || seen.back() != a)) seen.push_back(a);
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Attack1", "Attack2", "Attack3", "Attack1", "Attack2"}));
  p->FinishDoingCombo();
  engine.RunTicks(40);
  EXPECT_EQ(p->currentState, State::IDLE);
  EXPECT_EQ(Anim(p), "Idle");
}

TEST_F(PerFrameTest, ComboResetsAfterTheWindow) {
  struct Case {
    int pauseTicks;
    const char* next;
  };
  // A pause of 30 ticks, half a second, continues the chain; 70 ticks, about 1.17 s, starts it
  // again.
  for (Case c : {Case{30, "Attack2"}, Case{70, "Attack1"}}) {
    SCOPED_TRACE(c.pauseTicks);
    PlayerController* p = Spawn(Side::PLAYER, 0);
    Settle();
    p->Attack();
    engine.RunTicks(c.pauseTicks);
    p->Attack();
    EXPECT_EQ(Anim(p), c.next);
    Destroy(p->gameObject());
    engine.Tick();
  }
}

TEST_F(PerFrameTest, ChargingSpeedsNothingButStaysStill) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  float x = p->gameObject()->transform.position().x;
  p->Charge();
  engine.RunTicks(30);
  EXPECT_EQ(p->currentState, State::CHARGE);
  EXPECT_NEAR(p->gameObject()->transform.position().x, x, 1e-3);
  p->Attack();  // attacking ends the charge at once
  EXPECT_EQ(p->currentState, State::ATTACKING);
}

}  // namespace
}  // namespace sl::test
