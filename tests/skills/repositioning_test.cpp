// The repositioning skills on a real fighter: the forward teleport kept on the stage, the
// jump to a fixed hiding place and back, and the hop by a fixed offset.
#include "fighter/fighter_fixture.h"
#include "skills/catalogue/cell_barier_skill.h"
#include "skills/catalogue/duvant_skill_helper.h"
#include "skills/catalogue/teleport_script.h"

namespace sl::test {
namespace {

// Moves a real fighter with three repositioning components, all placed on the template by the
// fixture, and checks where it lands and what state its body is left in. The forward teleport goes
// by the facing and is held inside the stage; the hiding-place skill goes to fixed coordinates and
// returns after a set time; the hop adds a fixed offset and returns on request. The last two make
// the body kinematic while the fighter is away, so gravity does not spoil the exact positions.
class RepositionTest : public FighterStage {
 protected:
  void SetUp() override {
    FighterStage::SetUp();
    tmpl->AddComponent<TeleportScript>()->maxRange = 3;
    auto* cell = tmpl->AddComponent<CellBarierSkill>();
    cell->newXPos = 0;
    cell->newYPos = 6;
    cell->origionalX = -4;
    cell->origionalY = 1;
    cell->deltaTime = 0.5f;
    auto* hop = tmpl->AddComponent<DuvantSkillHelper>();
    hop->deltaX = 2;
    hop->deltaY = 1.5f;
  }
  Vec3 Where(PlayerController* p) const { return p->gameObject()->transform.position(); }
  RigidbodyType2D Body(PlayerController* p) const {
    return p->GetComponent<Rigidbody2D>()->bodyType;
  }
};

TEST_F(RepositionTest, ForwardTeleportIsClampedToTheStageAndAlwaysCostsTheFullPrice) {
  // The stage's edges come from this object: from 7 a teleport of 3 would reach 10 and is held at
  // 8, and from -6.5 it would reach -9.5 and is held at -8.
  auto* gc = engine.CreateObject("GameController")->AddComponent<GameController>();
  gc->minPointX = -8;
  gc->maxPointX = 8;
  struct Case {
    const char* name;
    float x;
    bool faceLeft;
    float expected;
  };
  for (Case c : {Case{"right", 0, false, 3}, Case{"left", 0, true, -3},
                 Case{"one before the right edge", 7, false, 8},
                 Case{"near the left edge", -6.5f, true, -8}, Case{"at the edge", 8, false, 8}}) {
    SCOPED_TRACE(c.name);
    PlayerController* p = Spawn(Side::PLAYER, c.x, c.faceLeft);
    Settle(1);
    p->currentTimeDefend = 5;
    const float y = Where(p).y;
    p->GetComponent<TeleportScript>()->TeleportToEnemy();
    EXPECT_FLOAT_EQ(Where(p).x, c.expected);
    EXPECT_FLOAT_EQ(Where(p).y, y);
    EXPECT_FLOAT_EQ(Where(p).z, 0);
    // 2.5 of the 5 is spent in each row, even at the edge, where the fighter does not move at all.
    EXPECT_FLOAT_EQ(p->currentTimeDefend, 2.5f);
    EXPECT_TRUE(p->isTeleporting_fix);
    Destroy(p->gameObject());
    engine.Tick();
  }
}

TEST_F(RepositionTest, DuringATeleportTheMoveButtonsTurnTheFighter) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  p->ChangeToTeleport();
  p->GetComponent<TeleportScript>()->TeleportToEnemy();
  p->ProcessMoveLeft();
  // The button changes only the facing: the fighter now looks left, but the teleport state is not
  // replaced by a walk.
  EXPECT_EQ(p->currentState, State::TELEPORTING);
  EXPECT_EQ(p->GetIntDirection(), -1);
}

TEST_F(RepositionTest, TheHidingPlaceSkillComesBackToItsFixedPlace) {
  for (float startX : {-1.0f, 3.0f}) {
    SCOPED_TRACE(startX);
    PlayerController* p = Spawn(Side::PLAYER, startX);
    Settle();
    p->GetComponent<CellBarierSkill>()->Teleport();
    EXPECT_EQ(Body(p), RigidbodyType2D::Kinematic);
    // The skill's 0.5 s are 30 ticks: after 29 the fighter is still at (0, 6), and the next one
    // brings it back.
    engine.RunTicks(29);
    EXPECT_NEAR(Where(p).x, 0, 1e-4);
    EXPECT_NEAR(Where(p).y, 6, 1e-4);  // no gravity while away
    engine.Tick();
    // Both starts, -1 and 3, end at -4: the place of return is the one set in the component, not
    // where the fighter stood.
    EXPECT_NEAR(Where(p).x, -4, 1e-4);
    EXPECT_NEAR(Where(p).y, 1, 1e-4);
    EXPECT_EQ(Anim(p), "Teleport");
    EXPECT_EQ(Body(p), RigidbodyType2D::Dynamic);
    Destroy(p->gameObject());
    engine.Tick();
  }
}

TEST_F(RepositionTest, TheHopGoesByAWorldOffsetAndBackWhateverTheFacing) {
  for (bool faceLeft : {false, true}) {
    SCOPED_TRACE(faceLeft);
    PlayerController* p = Spawn(Side::PLAYER, 1, faceLeft);
    Settle();
    const Vec3 start = Where(p);
    auto* hop = p->GetComponent<DuvantSkillHelper>();
    hop->JumpToPosition();
    EXPECT_EQ(Body(p), RigidbodyType2D::Kinematic);
    engine.RunTicks(10);
    // The offset is +2 for both facings; a hop that followed the facing would end at start.x - 2
    // in the second pass.
    EXPECT_NEAR(Where(p).x, start.x + 2, 1e-4);
    EXPECT_NEAR(Where(p).y, start.y + 1.5f, 1e-4);
    hop->JumpToStartPosition();
    EXPECT_NEAR(Where(p).x, start.x, 1e-4);
    EXPECT_NEAR(Where(p).y, start.y, 1e-4);
    EXPECT_FLOAT_EQ(Where(p).z, 0);
    EXPECT_EQ(Body(p), RigidbodyType2D::Kinematic);  // the skill's clip frees it
    // Coming back does not restore the body, so the test does what the skill's clip would do
    // before it removes the fighter.
    p->ChangeToDynamicBody();
    Destroy(p->gameObject());
    engine.Tick();
  }
}

}  // namespace
}  // namespace sl::test
