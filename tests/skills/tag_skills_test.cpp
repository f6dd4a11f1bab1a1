// The tag-based skill family on a real stage: whom each piece hurts by the tag it touches and
// which sound it makes, the blast that flies on, and the bomblet's flight, hover and homing.
#include "skills/mini_bomb.h"
#include "skills/move_able_object.h"
#include "skills/skill_object_fixture.h"

namespace sl::test {
namespace {

// Throws tag-based pieces across a stage and watches what they touch, what is heard and where they
// fly. Post puts up plain tagged boxes, so a hit in the table test depends on the tag and not on a
// fighter's state. Sounds are counted from the null audio record, which is shared and has to be
// cleared between cases. The bomblet tests follow one MiniBomb through its phases by ticking the
// engine at 60 frames a second and reading its fields between ticks.
class TagSkills : public SkillStage {
 protected:
  // A still object with a box and a tag, in the way of the pieces.
  GameObject* Post(const std::string& tag, float x) {
    GameObject* o = engine.CreateObject("Post" + tag);
    o->tag = tag;
    o->transform.SetPosition({x, 0.8f, 0});
    o->SetLayer(NameToLayer("Player"));  // a layer skill pieces meet
    o->AddComponent<BoxCollider2D>()->size = {0.4f, 1.6f};
    return o;
  }
};

TEST_F(TagSkills, EachPieceHurtsOnlyTheOtherSidesTagAndSoundsItsKind) {
  struct Case {
    const char* name;
    const char* piece;
    Side side;
    std::vector<std::string> posts;  // in its way, nearest first
    // The posts before this tag in the list must be flown through, since they stand nearer to the
    // throw.
    const char* hitTag;              // "" when it passes everything
    const char* sound;
    bool consumed;
  };
  const Case cases[] = {
      {"player's bolt",
       "TagBolt",
       Side::PLAYER,
       {"Player", "Untagged", "Enemy"},
       "Enemy",
       "mini_explosion",
       true},
      {"enemy's bolt of the hit type",
       "TagBolt",
       Side::ENEMY,
       {"Enemy", "Player"},
       "Player",
       "hit",
       true},
      {"enemy's shard", "IceShard", Side::ENEMY, {"Player"}, "Player", "mini_explosion", true},
      {"player's blast",
       "GroundBlast",
       Side::PLAYER,
       {"Player", "Enemy"},
       "Enemy",
       "explosion",
       false},
      {"enemy's blast hits nothing",
       "GroundBlast",
       Side::ENEMY,
       {"Player", "Enemy"},
       "",
       "",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Something of each side must stand for the explosion to be placed over.
    PlayerController* p = Spawn(Side::PLAYER, -6);
    PlayerController* e = Spawn(Side::ENEMY, 6);
    std::vector<GameObject*> posts;
    float x = -1;
    // x grows before each use, so three posts stand at 0.5, 2 and 3.5, all to the right of the
    // throw at -1 and at its height of 0.8.
    for (const std::string& tag : c.posts) posts.push_back(Post(tag, x += 1.5f));
    engine.Tick();
    // Cleared after the spawning and the tick, so only sounds made by the piece are counted.
    DefaultNullAudio().ClearRecord();
    GameObject* piece = Cast(c.piece, c.side, {-1, 0.8f});
    // A Ref turns false once its object is destroyed, so it can be asked about a consumed piece
    // where the raw pointer would dangle.
    const Ref<GameObject> alive(piece);
    const float vy = piece->GetComponent<MoveAbleObject>()->moveSpeedY;
    const float y0 = piece->transform.position().y;
    engine.RunTicks(40);
    const int expectedHits = std::string(c.hitTag).empty() ? 0 : 1;
    EXPECT_EQ(Heard(c.sound), std::string(c.sound).empty() ? 0 : expectedHits);
    EXPECT_EQ(static_cast<bool>(alive), !c.consumed);
    // Only the player's blast gets here: the bolts and the shard are consumed, and the enemy's
    // blast has no hit. Forty ticks are two thirds of a second, so it should have moved by vy
    // times 0.667 in height.
    if (alive && expectedHits > 0) {
      EXPECT_EQ(piece->GetComponent<MoveAbleObject>()->moveSpeedX, 0) << "stops going sideways";
      EXPECT_NEAR(piece->transform.position().y, y0 + vy * 40 / 60.0f, 0.02f)
          << "keeps its vertical speed";
    }
    for (GameObject* o : posts) Destroy(o);
    if (alive) Destroy(piece);
    Destroy(p->gameObject()), Destroy(e->gameObject());
    engine.Tick();
  }
}

TEST_F(TagSkills, PiecesFlyInWorldSpaceAtZeroDepthAndGoOnceOffScreen) {
  GameObject* bolt = Cast("TagBolt", Side::PLAYER, {0, 3}, true);
  // Moved to depth 4 after the throw, so the first tick has something to flatten to 0.
  bolt->transform.SetPosition({0, 3, 4});
  const Ref<GameObject> alive(bolt);
  engine.Tick();
  EXPECT_EQ(bolt->transform.position().z, 0);
  EXPECT_NEAR(bolt->transform.position().x, -9 / 60.0f, 1e-4f) << "left-facing goes left";
  // At 0.15 a tick, 70 more ticks carry the bolt about 10.5 further left.
  engine.RunTicks(70);
  EXPECT_FALSE(alive) << "removed as soon as it leaves the screen";
}

TEST_F(TagSkills, ABombletFliesAMomentHoversThenHomesAboveTheNearestOpponent) {
  for (Side side : {Side::PLAYER, Side::ENEMY}) {
    SCOPED_TRACE(side == Side::PLAYER ? "player's bomblet" : "opponent's bomblet");
    PlayerController* player = Spawn(Side::PLAYER, -4);
    PlayerController* enemy = Spawn(Side::ENEMY, 4, true);
    // Spawned last, so a bomb that took the newest fighter would pick it. From the opponent's
    // throw at 2 it is 8 away, against 6 for the player at -4.
    PlayerController* mate = Spawn(Side::PLAYER, -6);  // further from either throw
    Settle();
    PlayerController* caster = side == Side::PLAYER ? player : enemy;
    PlayerController* aim = side == Side::PLAYER ? enemy : player;
    const float fromX = side == Side::PLAYER ? -2.0f : 2.0f;
    GameObject* bomb = CastBy("Bomblet", caster, {fromX, 3}, side == Side::ENEMY);
    auto* b = bomb->GetComponent<MiniBomb>();
    engine.Tick();
    const Vec3 a = aim->gameObject()->transform.position();
    ASSERT_TRUE(b->hasTarget());
    EXPECT_EQ(b->targetPoint().x, a.x) << "the opponent, not the newest fighter";
    EXPECT_FLOAT_EQ(b->targetPoint().y, a.y + b->deltaYPosition);
    EXPECT_GE(b->timeMove, 0.05f);
    EXPECT_LE(b->timeMove, 0.25f);
    const float tilt = bomb->transform.eulerAngles().z;
    EXPECT_TRUE(tilt >= -15 && tilt <= 39) << tilt;
    EXPECT_EQ(bomb->transform.FacesLeft(), side == Side::ENEMY) << "keeps its facing";
    // Starts at 1 for the tick already run above. The cap of 60 keeps a bomb that never stops from
    // hanging the test.
    int flown = 1;
    while (!b->hasStop && flown < 60) engine.Tick(), ++flown;
    EXPECT_NEAR(flown / 60.0f, b->timeMove, 2 / 60.0f) << "stops after timeMove";
    EXPECT_EQ(bomb->GetComponent<Animator>()->currentState(), "Idle");
    const Vec3 hover = bomb->transform.position();
    engine.RunTicks(20);
    EXPECT_EQ(bomb->transform.position(), hover) << "hovers for timeExplosion";
    // Thirty ticks after the stop, half a second in all, the hover must be over.
    engine.RunTicks(10);
    EXPECT_TRUE(b->isMoving);
    // The bomb may come in at a slant, so the homing speed is measured as the distance to the
    // target lost in one tick.
    const float before = Vec2::Distance(bomb->transform.position().xy(), b->targetPoint());
    engine.Tick();
    EXPECT_NEAR(before - Vec2::Distance(bomb->transform.position().xy(), b->targetPoint()),
                b->moveSpeed / 60, 1e-3f);
    engine.RunTicks(120);
    EXPECT_EQ(Count("Bomblet"), 0) << "it popped on the opponent";
    EXPECT_EQ(Heard("mini_explosion"), 1);
    Destroy(player->gameObject()), Destroy(enemy->gameObject()), Destroy(mate->gameObject());
    engine.Tick();
    // The next side expects exactly one explosion sound, so this side's must not stay in the
    // record.
    DefaultNullAudio().ClearRecord();
  }
}

TEST_F(TagSkills, ABombletInSlowTimeKeepsRealTimeSpeedAndWithNobodyToAimAtHovers) {
  Time::SetTimeScale(0.5f);
  GameObject* bomb = Cast("Bomblet", Side::PLAYER, {0, 3});
  auto* b = bomb->GetComponent<MiniBomb>();
  // Matches the global scale of 0.5. The bomb has to cancel that scale out: a tick still moves it
  // by moveSpeed / 60, not by half as much.
  b->timescale = 0.5f;
  engine.Tick();
  EXPECT_FALSE(b->hasTarget()) << "no opponent on the stage";
  const float x0 = bomb->transform.position().x;
  engine.Tick();
  const Vec3 step = bomb->transform.position();
  EXPECT_NEAR(Vec2::Distance(step.xy(), {x0, 3}) + 0, b->moveSpeed / 60, 0.05f)
      << "moveSpeed per second of real time";
  engine.RunTicks(120);
  // The homing phase begins even without a target, so the flag is true while the position checked
  // below stays fixed.
  EXPECT_TRUE(b->isMoving);
  const Vec3 at = bomb->transform.position();
  engine.RunTicks(10);
  EXPECT_EQ(bomb->transform.position(), at) << "nothing to home on";
  // The time scale is global and would otherwise still be 0.5 for whatever runs next.
  Time::SetTimeScale(1);
}

}  // namespace
}  // namespace sl::test
