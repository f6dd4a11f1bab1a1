// Kid Gumra's stone from the game's data: thrown by either side and either way, it knocks down
// the opponent it meets and spares a friend; its sparks fight for the same side and hurt only
// through "GetDamage", each once; everything is gone once the stone has burst.
#include "fighter/skill_helper.h"
#include "skills/mini_skill_object.h"
#include "skills/skill_object_fixture.h"

namespace sl::test {
namespace {

// Keeps what "GetDamage" brought it, as only the special opponents answer it.
class DamageBook : public Component {
  SL_COMPONENT(DamageBook, Component)
 public:
  float taken = 0;
  int hits = 0;
  void GetDamage(float d) {
    taken += d;
    ++hits;
  }
};
SL_DEFINE_COMPONENT(DamageBook) { b.Op("GetDamage", &DamageBook::GetDamage); }

class KidGumraStone : public SkillStage {
 protected:
  // A tall post with a tag in the sparks' way; no fighter, so the stone passes it.
  DamageBook* Post(const std::string& tag, float x) {
    GameObject* o = engine.CreateObject("Post" + tag);
    o->tag = tag;
    o->transform.SetPosition({x, 2, 0});
    o->SetLayer(NameToLayer("Player"));
    o->AddComponent<BoxCollider2D>()->size = {0.3f, 4};
    return o->AddComponent<DamageBook>();
  }
  // Thrown as the fighter's clip throws it: its summoner copies the stone at a point above
  // and ahead of it.
  GameObject* Throw(PlayerController* by, float dir) {
    GameObject* point = by->gameObject()->AddChild("StonePoint");
    point->transform.SetPosition(Where(by) + Vec3{0.35f * dir, 2.8f, 0});
    auto* summoner = by->GetComponent<SkillHelper>();
    summoner->objects = {Ref<GameObject>(engine.templates().Find("KidGumraStone"))};
    summoner->transforms = {Ref<GameObject>(point)};
    summoner->SumonDestroyableObject(0);
    GameObject* stone = nullptr;
    for (auto& root : engine.activeScene().roots())
      if (root->name == "KidGumraStone") stone = root.get();
    EXPECT_NE(stone, nullptr);
    return stone;
  }
  Vec3 Where(const PlayerController* p) const { return p->gameObject()->transform.position(); }
  static std::vector<MiniSkillObject*> Sparks(const GameObject* stone) {
    std::vector<MiniSkillObject*> out;
    for (const auto& child : stone->children())
      if (auto* s = child->GetComponent<MiniSkillObject>()) out.push_back(s);
    return out;
  }
};

struct Way {
  Side side;
  bool faceLeft;
  const char* what;
};
const Way kWays[] = {{Side::PLAYER, false, "player, to the right"},
                     {Side::PLAYER, true, "player, to the left"},
                     {Side::ENEMY, false, "enemy, to the right"},
                     {Side::ENEMY, true, "enemy, to the left"}};

Side Other(Side s) { return s == Side::PLAYER ? Side::ENEMY : Side::PLAYER; }

TEST_F(KidGumraStone, ItKnocksDownTheOpponentItMeetsAndSparesAFriend) {
  for (const Way& w : kWays) {
    SCOPED_TRACE(w.what);
    const float dir = w.faceLeft ? -1 : 1;
    PlayerController* caster = Spawn(w.side, -0.5f * dir, w.faceLeft);
    PlayerController* friendly = Spawn(w.side, 1.2f * dir);
    PlayerController* target = Spawn(Other(w.side), 3 * dir, !w.faceLeft);
    engine.RunTicks(30);
    GameObject* stone = Throw(caster, dir);
    ASSERT_NE(stone, nullptr);
    const Ref<GameObject> alive(stone);
    for (auto* spark : Sparks(stone))
      EXPECT_EQ(spark->isSkillOfEnemy, w.side == Side::ENEMY) << "the spark's side";
    bool lay = false;
    for (int i = 0; i < 90; ++i) {
      engine.Tick();
      lay |= Lying(target);
    }
    EXPECT_FLOAT_EQ(target->health, 80);
    EXPECT_TRUE(lay) << "not knocked down";
    EXPECT_FLOAT_EQ(friendly->health, 100) << "the friend was hit";
    EXPECT_FLOAT_EQ(caster->health, 100);
    EXPECT_FALSE(alive) << "the stone outlived its burst";
    for (PlayerController* p : {caster, friendly, target}) Destroy(p->gameObject());
    engine.Tick();
  }
}

// The sparks hurt the other side's tag through "GetDamage", once each, and pass their own.
TEST_F(KidGumraStone, ItsSparksHurtOnlyTheOtherSidesTagThroughGetDamage) {
  for (const Way& w : kWays) {
    SCOPED_TRACE(w.what);
    const float dir = w.faceLeft ? -1 : 1;
    PlayerController* caster = Spawn(w.side, -0.5f * dir, w.faceLeft);
    DamageBook* own = Post(w.side == Side::PLAYER ? "Player" : "Enemy", 1 * dir);
    DamageBook* other = Post(w.side == Side::PLAYER ? "Enemy" : "Player", 1.8f * dir);
    engine.RunTicks(2);
    GameObject* stone = Throw(caster, dir);
    ASSERT_NE(stone, nullptr);
    engine.RunTicks(90);
    EXPECT_EQ(own->hits, 0) << "a spark hurt its own side";
    EXPECT_EQ(other->hits, 2) << "each spark hurts once";
    EXPECT_FLOAT_EQ(other->taken, 10);
    EXPECT_EQ(Count("KidGumraStone"), 0);
    Destroy(caster->gameObject());
    Destroy(own->gameObject());
    Destroy(other->gameObject());
    engine.Tick();
  }
}

// Sparks that meet nobody crackle for their time, fade and go before the stone lands.
TEST_F(KidGumraStone, UntouchedSparksFadeAndGoOnTheirOwn) {
  PlayerController* caster = Spawn(Side::PLAYER, 0);
  engine.RunTicks(2);
  GameObject* stone = Throw(caster, 1);
  ASSERT_NE(stone, nullptr);
  const Ref<GameObject> alive(stone);
  engine.RunTicks(12);
  auto sparks = Sparks(stone);
  ASSERT_EQ(sparks.size(), 2u);
  for (auto* s : sparks) EXPECT_EQ(s->GetComponent<Animator>()->currentState(), "Crackle");
  engine.RunTicks(30);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(Sparks(stone).empty()) << "sparks stayed";
}

}  // namespace
}  // namespace sl::test
