// The small movers: the marking dash that sparks only hostile fighters (its side from its
// fighter, or from the skill object it sits on), the dart and its return, the teleport points
// and the throw that does not turn with the fighter.
#include <cmath>

#include "skill_helper_fixture.h"
#include "skills/jump_helper.h"
#include "skills/skill_fast_move.h"
#include "skills/skill_fast_move_helper.h"
#include "skills/skill_object_maregal.h"
#include "skills/struck_fighter_effects.h"
#include "skills/teleport_helper.h"

namespace sl::test {
namespace {

// Checks four small components that move a fighter or a plain object, by comparing positions and
// velocity before and after a few ticks. The fixture supplies a spark template and the effects
// object that holds it, so the dash can leave marks that are then counted by place. The dart and
// the teleports run on bare objects, while the throw needs a fighter in a skill and gets its
// component through the template.
class MoversTest : public SkillHelperStage {
 public:
  void SetUp() override {
    SkillHelperStage::SetUp();
    GameObject* spark = engine.templates().CreateObject("Spark");
    auto* fx = engine.CreateObject("Effects")->AddComponent<SpecialEffectsHelper>();
    fx->skillEffect = {Ref<GameObject>(spark)};
  }
  // Counts the sparks among the scene's roots within half a unit of x. Around 1.5 and 3 the
  // windows are 1 to 2 and 2.5 to 3.5, so a mark on one fighter is not counted for the other.
  int SparksNear(float x) {
    int n = 0;
    for (auto& r : engine.activeScene().roots())
      if (r->name == "Spark" && std::abs(r->transform.position().x - x) < 0.5f) ++n;
    return n;
  }
};

TEST_F(MoversTest, TheMarkingDashSparksOnlyHostileFightersWhateverItSitsOn) {
  for (bool onSkillObject : {false, true}) {
    SCOPED_TRACE(onSkillObject ? "on an opponent's skill object" : "on an opponent");
    PlayerController* friendly = Spawn(Side::ENEMY, 1.5f);
    PlayerController* target = Spawn(Side::PLAYER, 3);
    GameObject* dasher = nullptr;
    if (onSkillObject) {
      dasher = engine.CreateObject("Dasher");
      // This dasher has no fighter to take a side from, so skillType gives it: ENEMY keeps the
      // fighter at 1.5 a friend and the one at 3 a target, as in the first pass.
      dasher->AddComponent<SkillObjectMaregal>()->skillType = Side::ENEMY;
    } else {
      dasher = Spawn(Side::ENEMY, 0)->gameObject();
    }
    dasher->transform.SetPosition({0, 0.8f, 0});
    auto* dash = dasher->AddComponent<SkillFastMoveHelper>();
    dash->moveSpeed = 3;
    // From x = 0 the ray passes the friend at 1.5 and reaches the target at 3, so the friend is in
    // its way and must be skipped.
    dash->rayLength = 3.5f;
    Settle(1);
    const float x = dasher->transform.position().x;
    dash->isMoving = true;
    engine.RunTicks(20);
    // 20 ticks at 3 units a second make 3 * 20 / 60 = 1 unit.
    EXPECT_NEAR(dasher->transform.position().x - x, 1, 0.05f);
    EXPECT_GT(SparksNear(3), 0);
    EXPECT_EQ(SparksNear(1.5f), 0) << "a friend on the ray is never marked";
    EXPECT_FLOAT_EQ(target->health, 100) << "marking deals no damage";
    Destroy(dasher);
    Remove(friendly);
    Remove(target);
  }
}

TEST_F(MoversTest, TheDartReturnsToWhereItBeganAtDepthZero) {
  GameObject* o = engine.CreateObject("Dart");
  o->transform.SetPosition({1, 2, 0.7f});
  // Half a turn about the y axis points the dart to the left: at 6 units a second, 30 ticks carry
  // it 3 units, from 1 to -2.
  o->transform.SetEulerAngles({0, 180, 0});
  auto* dart = o->AddComponent<SkillFastMove>();
  dart->moveSpeed = 6;
  dart->StartMove();
  engine.RunTicks(30);
  EXPECT_NEAR(o->transform.position().x, -2, 1e-3) << "along its facing";
  dart->FinishFastMoveAtk();
  EXPECT_FALSE(dart->isMoving);
  EXPECT_EQ(o->transform.position(), (Vec3{1, 2, 0}));
}

TEST_F(MoversTest, TeleportPointsAndTheWayBack) {
  GameObject* o = engine.CreateObject("Jumper");
  o->transform.SetPosition({-1, 1, 0});
  GameObject* a = engine.CreateObject("A");
  a->transform.SetPosition({4, 3, 0.5f});
  GameObject* b = engine.CreateObject("B");
  b->transform.SetPosition({-5, 2, 0});
  auto* t = o->AddComponent<TeleportHelper>();
  t->teleportPoint = Ref<GameObject>(a);
  t->points = {Ref<GameObject>(b)};
  engine.Tick();
  t->Teleport();
  EXPECT_EQ(o->transform.position(), (Vec3{4, 3, 0.5f}));
  t->Teleports(0);
  EXPECT_EQ(o->transform.position(), (Vec3{-5, 2, 0}));
  t->Teleports(3);  // no such point: stays
  EXPECT_EQ(o->transform.position(), (Vec3{-5, 2, 0}));
  t->Teleport();
  // Three jumps lie behind it, yet the way back leads to where the object first stood, not to B,
  // where the last jump began.
  t->TeleportBack();
  EXPECT_EQ(o->transform.position(), (Vec3{-1, 1, 0}));
}

TEST_F(MoversTest, TheThrowIsNotTurnedByTheFacing) {
  tmpl->AddComponent<JumpHelper>()->xForce = 300;
  // Spawned facing left with a positive xForce: were the force turned by the facing, the velocity
  // checked below would be negative.
  PlayerController* p = Spawn(Side::PLAYER, 0, true);
  Settle();
  StartSkill(p);
  p->GetComponent<JumpHelper>()->JumpSkill();
  engine.RunTicks(2);
  EXPECT_GT(p->GetComponent<Rigidbody2D>()->velocity().x, 0);
}

}  // namespace
}  // namespace sl::test
