// Strikes that meet more than one fighter, on real fighters and the game's own pieces: the
// dash-through's light hits on everyone in reach and its single last hit (silent light hits
// for the spinning charge), Oskel's strike along his ray (drawn at its reach when it meets nobody),
// and Marotte's puppet that reaches its full length in the frame it sees an opponent.
#include <algorithm>

#include "fighter/skill_status.h"
#include "platform/camera.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "skills/catalogue/oskel_hoi_thien.h"
#include "skills/catalogue/pupet1.h"
#include "skills/catalogue/vaskor_dash_skill.h"
#include "skills/catalogue/vaskor_double_head.h"
#include "skills/skill_object_fixture.h"
#include "skills/util_skill_helper.h"

namespace sl::test {
namespace {

class StrikesOnTheWay : public SkillStage {
 protected:
  void SetUp() override {
    SkillStage::SetUp();
    tmpl->AddComponent<UtilSkillHelper>();
    auto* strike = tmpl->AddComponent<OskelHoiThien>();
    strike->atkDamage = 10;
    strike->rayLength = 3;
    auto* dash = tmpl->AddComponent<VaskorDashSkill>();
    dash->atkLength = 1.2f;
    dash->atkDamage = 4;
    dash->maxTimeCastAtk = 3;
    auto* spin = tmpl->AddComponent<VaskorDoubleHead>();
    spin->atkLength = 1.2f;
    spin->damage = 4;
    spin->maxTimeCastAtk = 3;
    spin->timeSkill = 5;
  }
};

// Vaskor's shoulder dash and his spinning charge, each with three frames of light hits.
TEST_F(StrikesOnTheWay, TheDashThroughHitsEveryoneInReachThenOnlyTheFirstOnceMore) {
  for (const bool spin : {false, true}) {
    SCOPED_TRACE(spin ? "the spinning charge: silent light hits" : "the shoulder dash");
    PlayerController* dasher = Spawn(Side::PLAYER, -3);
    PlayerController* a = Spawn(Side::ENEMY, -2.6f, true);
    PlayerController* b = Spawn(Side::ENEMY, -2.3f, true);
    PlayerController* mate = Spawn(Side::PLAYER, -2.45f);
    Settle();
    DefaultNullAudio().ClearRecord();
    dasher->skillStatus[0]->canUseSkill = true;
    dasher->UseSkill(1);
    if (spin) {
      dasher->GetComponent<VaskorDoubleHead>()->ChangeToSkillMove();
    } else {
      auto* dash = dasher->GetComponent<VaskorDashSkill>();
      dash->ResetState();
      dash->isMoving = true;
    }
    engine.RunTicks(8);
    EXPECT_FLOAT_EQ(a->health, 100 - 3 * 4 - 4) << "three light hits and the last one";
    EXPECT_FLOAT_EQ(b->health, 100 - 3 * 4) << "three light hits only";
    EXPECT_TRUE(Lying(a));
    EXPECT_FALSE(Lying(b));
    EXPECT_EQ(mate->health, 100);
    EXPECT_EQ(Heard("normal_hit"), spin ? 1 : 3 * 2 + 1);
    for (PlayerController* p : {dasher, a, b, mate}) Destroy(p->gameObject());
    engine.Tick();
  }
}

TEST_F(StrikesOnTheWay, OskelsStrikeHitsEveryOpponentOnItsRayAndNoFriend) {
  PlayerController* oskel = Spawn(Side::PLAYER, 0);
  PlayerController* near = Spawn(Side::ENEMY, 1, true);
  PlayerController* mate = Spawn(Side::PLAYER, 1.8f);
  PlayerController* far = Spawn(Side::ENEMY, 2.6f, true);
  PlayerController* beyond = Spawn(Side::ENEMY, 4, true);
  PlayerController* behind = Spawn(Side::ENEMY, -1, false);
  Settle();
  DefaultNullAudio().ClearRecord();
  oskel->GetComponent<OskelHoiThien>()->CastHoiThienAttack(1);
  EXPECT_EQ(near->health, 90);
  EXPECT_EQ(far->health, 90);
  EXPECT_TRUE(Lying(near));
  EXPECT_TRUE(Lying(far));
  for (PlayerController* p : {mate, beyond, behind}) EXPECT_EQ(p->health, 100);
  EXPECT_EQ(Heard("normal_hit"), 2);
}

// A palm that meets nobody still shows: for a moment the frame holds a palm at the ray's
// reach, ahead of the way he faces, and it is gone a little later.
TEST_F(StrikesOnTheWay, OskelsStrikeThatMeetsNobodyIsDrawnAtItsReach) {
  PlayerController* oskel = Spawn(Side::PLAYER, 0);
  Settle();
  constexpr int kW = 640, kH = 360;
  auto frame = [&] {
    SoftwareCanvas c(kW, kH);
    PaintFrame(engine, c);
    return c;
  };
  // Pixels that differ between two frames in the square of 1 m around a point of the world.
  auto changedAround = [&](const SoftwareCanvas& a, const SoftwareCanvas& b, Vec2 at) {
    const Camera2D& cam = *Camera2D::main();
    const Vec2 lo = cam.WorldToScreen({at.x - 0.5f, at.y + 0.5f, 0}, kW, kH);
    const Vec2 hi = cam.WorldToScreen({at.x + 0.5f, at.y - 0.5f, 0}, kW, kH);
    int changed = 0;
    for (int y = std::max(0, int(std::min(lo.y, hi.y)));
         y < std::min(kH, int(std::max(lo.y, hi.y))); ++y)
      for (int x = std::max(0, int(lo.x)); x < std::min(kW, int(hi.x)); ++x)
        changed += !(a.At(x, y) == b.At(x, y));
    return changed;
  };
  const Vec2 from = oskel->gameObject()->transform.position().xy();
  const SoftwareCanvas before = frame();
  oskel->GetComponent<OskelHoiThien>()->CastHoiThienAttack(0);
  const SoftwareCanvas struck = frame();
  engine.RunTicks(30);
  const SoftwareCanvas later = frame();
  EXPECT_GT(changedAround(before, struck, from + Vec2{3, 0}), 150) << "no palm at the reach";
  EXPECT_EQ(changedAround(before, struck, from + Vec2{-3, 0}), 0) << "a palm behind him";
  EXPECT_EQ(changedAround(before, later, from + Vec2{3, 0}), 0) << "the palm stays";
}

TEST_F(StrikesOnTheWay, ThePuppetAtFullLengthTurnsBackEvenWithAnOpponentInSight) {
  struct Case {
    const char* what;
    float maxMoveLength;
    bool strikes;
  };
  for (const Case& c :
       {Case{"short of its length", 5, true}, Case{"at its length", 0.01f, false}}) {
    SCOPED_TRACE(c.what);
    PlayerController* enemy = Spawn(Side::ENEMY, 0.6f, true);
    Settle();
    GameObject* piece = Cast("Pupet1", Side::PLAYER, {0, 0.9f});
    const Ref<GameObject> kept(piece);
    auto* puppet = piece->GetComponent<Pupet1>();
    puppet->maxMoveLength = c.maxMoveLength;
    ASSERT_TRUE(puppet->IsHitEnemy()) << "the opponent is in its ray from the start";
    engine.Tick();
    const std::string clip = piece->GetComponent<Animator>()->currentState();
    EXPECT_EQ(clip == puppet->attackName, c.strikes) << clip;
    EXPECT_EQ(puppet->moveSpeedX < 0, !c.strikes) << "flying home";
    engine.RunTicks(40);
    EXPECT_EQ(enemy->health < 100, c.strikes);
    if (kept) Destroy(kept.get());  // home already, or on its way
    Destroy(enemy->gameObject());
    engine.Tick();
  }
}

}  // namespace
}  // namespace sl::test
