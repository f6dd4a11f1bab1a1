// The skill queries on real fighters and rays: the first and every hostile fighter ahead, a
// friend in front that never counts or hides the enemy, and where a teleport lands.
#include "skill_helper_fixture.h"
#include "skills/util_skill_helper.h"

namespace sl::test {
namespace {

class SkillQueryTest : public SkillHelperStage {
 protected:
  void SetUp() override {
    SkillHelperStage::SetUp();
    tmpl->AddComponent<UtilSkillHelper>();
  }
  UtilSkillHelper* Util(PlayerController* p) { return p->GetComponent<UtilSkillHelper>(); }
};

TEST_F(SkillQueryTest, AFriendInFrontNeitherCountsNorHidesTheEnemy) {
  PlayerController* caster = Spawn(Side::PLAYER, 0);
  PlayerController* friendly = Spawn(Side::PLAYER, 1.2f);
  PlayerController* enemy = Spawn(Side::ENEMY, 2.5f, true);
  Spawn(Side::ENEMY, -2);  // behind: never seen
  Settle();
  EXPECT_EQ(Util(caster)->CastFirstEnemy(4), enemy);
  const auto all = Util(caster)->CastAllEnemy(4);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].get(), enemy);
  EXPECT_EQ(Util(caster)->CastFirstEnemy(2), nullptr) << "the enemy is out of reach";
  EXPECT_TRUE(Util(caster)->CastAllEnemy(2).empty());
  // The same ray seen from the other side: the friend of the enemy is the player.
  EXPECT_EQ(Util(enemy)->CastFirstEnemy(4), friendly);
}

TEST_F(SkillQueryTest, TeleportLandsOnTheEnemyOrFullRangeAheadKeptOnTheStage) {
  struct Case {
    const char* name;
    float x;
    bool faceLeft;
    bool enemyAhead;
    float expectedX;
  };
  const Case cases[] = {
      {"enemy in range: on its x", 0, false, true, 3},
      {"nobody: full range right", 0, false, false, 5},
      {"nobody: full range left", 0, true, false, -5},
      {"near the right edge", 6, false, false, kMaxX},
      {"near the left edge", -6, true, false, kMinX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController* p = Spawn(Side::PLAYER, c.x, c.faceLeft);
    PlayerController* enemy = c.enemyAhead ? Spawn(Side::ENEMY, 3) : nullptr;
    Settle();
    const Vec3 own = Where(p);
    const Vec2 at = Util(p)->CastToGetTeleportPoint(5);
    EXPECT_FLOAT_EQ(at.x, c.expectedX);
    EXPECT_FLOAT_EQ(at.y, own.y);
    Remove(p);
    if (enemy) Remove(enemy);
  }
}

TEST_F(SkillQueryTest, ProtectionAndBodySwitches) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  UtilSkillHelper* u = Util(p);
  u->ChangeToUnshockable();
  u->SetDefend();
  EXPECT_TRUE(p->unShockable);
  EXPECT_TRUE(p->isImmortal);
  u->ChangeToNormal();
  u->UnDefend();
  EXPECT_FALSE(p->unShockable);
  EXPECT_FALSE(p->isImmortal);
  StartSkill(p);
  u->ChangeToStaticBody();
  EXPECT_EQ(Body(p), RigidbodyType2D::Static);
  engine.RunTicks(5);
  EXPECT_EQ(Body(p), RigidbodyType2D::Static) << "held for as long as the skill";
  u->ChangeToDynamicBody();
  EXPECT_EQ(Body(p), RigidbodyType2D::Dynamic);
}

}  // namespace
}  // namespace sl::test
