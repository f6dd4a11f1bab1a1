// The acid lob (SproukAxit, in Warden's WardenAcid template): thrown ahead whichever way it
// faces, it bursts only on "Player"-tagged fighters whoever threw it, never on its thrower,
// and its common part beside it hurts a fighter of the other side.
#include "skills/catalogue/sprouk_axit.h"

#include "platform/rigidbody2d.h"
#include "skills/skill_object_fixture.h"

namespace sl::test {
namespace {

class SproukAxitTest : public SkillStage {};

TEST_F(SproukAxitTest, TheThrowGoesAheadForEitherFacing) {
  for (bool faceLeft : {false, true}) {
    SCOPED_TRACE(faceLeft ? "facing left" : "facing right");
    GameObject* blob = Cast("WardenAcid", Side::ENEMY, {0, 2}, faceLeft);
    ASSERT_NE(blob, nullptr);
    engine.RunTicks(20);
    const Vec3 at = blob->transform.position();
    EXPECT_GT(faceLeft ? -at.x : at.x, 1.0f) << at.x;
    EXPECT_GT(at.y, 2.0f);  // lobbed up first
    Destroy(blob);
    engine.Tick();
  }
}

struct BurstCase {
  const char* what;
  Side thrower;
  Side victim;
  bool bursts;  // the acid's own burst (sound, message, gone)
  bool hurt;    // the common part's hit
};

TEST_F(SproukAxitTest, ItBurstsOnPlayerTaggedFightersOnlyItsPartHitsTheOtherSide) {
  const BurstCase cases[] = {
      {"an opponent's blob on the player's fighter", Side::ENEMY, Side::PLAYER, true, true},
      {"a player's blob on the player's side", Side::PLAYER, Side::PLAYER, true, false},
      {"a player's blob on an opponent", Side::PLAYER, Side::ENEMY, false, true},
      {"an opponent's blob on an opponent", Side::ENEMY, Side::ENEMY, false, false},
  };
  for (const BurstCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerController* victim = Spawn(c.victim, 2);
    Settle(30);
    const float health = victim->health;
    DefaultNullAudio().ClearRecord();
    Ref<GameObject> blob(Cast("WardenAcid", c.thrower, {2, 1.2f}));
    ASSERT_TRUE(blob);
    blob->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);  // held on it
    engine.RunTicks(3);
    EXPECT_EQ(!blob, c.bursts);
    EXPECT_EQ(Heard("axit") > 0, c.bursts);
    EXPECT_EQ(victim->health < health, c.hurt);
    if (blob) Destroy(blob.get());
    Destroy(victim->gameObject());
    engine.Tick();
  }
}

TEST_F(SproukAxitTest, ItNeverBurstsOnItsThrower) {
  PlayerController* thrower = Spawn(Side::PLAYER, 0);
  Settle(30);
  Ref<GameObject> blob(CastBy("WardenAcid", thrower, {0, 1.2f}));
  ASSERT_TRUE(blob);
  blob->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  engine.RunTicks(3);
  EXPECT_TRUE(blob);
  EXPECT_EQ(Heard("axit"), 0);
}

}  // namespace
}  // namespace sl::test
