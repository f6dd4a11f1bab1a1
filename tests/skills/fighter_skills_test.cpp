// The roster's own skills in a headless team battle, from the game's data: each cast at an
// opponent at the skill's reach lands as its class says, passes a friend standing in the way,
// returns the caster to rest within the skill's time and leaves nothing behind; cut short at
// any moment (a timed stun, a knock-out) it lets both fighters go.
#include <algorithm>
#include <cstdlib>

#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "platform/camera.h"
#include "platform/headless/png_file.h"
#include "platform/rigidbody2d.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;

struct Cast {
  int fighter, slot;
  float gap;        // centre to centre, caster to opponent: within the skill's reach
  bool launches;    // the opponent goes up in the air first
  bool knocksDown;  // else it is only hurt and stunned
  float seconds;    // the caster is back at rest within this
};

// gap stays under each fighter's skillViewsLength for the slot.
const Cast kCasts[] = {
    {0, 1, 4.5f, false, true, 1.6f}, {0, 2, 3.5f, true, true, 2.4f},
    {0, 3, 3.5f, false, true, 1.4f}, {1, 1, 1.6f, false, true, 1.6f},
    {1, 2, 3.5f, true, true, 2.0f},  {1, 3, 4.0f, false, true, 2.0f},
    {2, 1, 1.9f, false, true, 1.2f}, {2, 2, 1.9f, false, false, 2.0f},
    {2, 3, 6.0f, false, true, 1.2f}, {3, 1, 4.0f, false, true, 1.4f},
    {3, 2, 4.5f, false, true, 1.9f}, {3, 3, 6.0f, false, true, 1.8f},
};

std::string Name(const Cast& c) {
  return BattleHarness::Roster(c.fighter) + " skill " + std::to_string(c.slot);
}

class FighterSkills : public BattleHarness {
 protected:
  // The caster leads the player's team; its mate stands in the way; the opponents' lead is
  // the target, the other one far off.
  void Setup(const Cast& c) {
    const int mate = c.fighter == 2 ? 1 : 2;
    const int target = c.fighter == 3 ? 1 : 3;
    StartBattle({{"mode", 2},
                 {"char0", c.fighter},
                 {"char1", mate},
                 {"char2", target},
                 {"char3", 0},
                 {"stage", 1}});
    Seconds(2.5);
    ASSERT_EQ(State(), GameState::Playing);
    caster = Player(0), friendly = Player(1), victim = Enemy(0), far = Enemy(1);
    ASSERT_TRUE(caster && friendly && victim && far);
    for (PlayerController* p : {caster, friendly, victim, far}) Calm(p);
    Place(c.gap);
  }
  void Place(float gap) {
    const float y = 0.9f;
    Put(caster, -4, y, "right");
    Put(friendly, -4 + gap * 0.5f, y, "right");
    Put(victim, -4 + gap, y, "left");
    Put(far, 9, y, "left");
    Seconds(0.6);  // settled on the ground
  }
  static void Put(PlayerController* p, float x, float y, const char* facing) {
    p->gameObject()->transform.SetPosition({x, y, 0});
    p->ForceChangeDirection(facing);
    p->ChangeToIdle();  // a walk begun before its AI was stilled ends here
    if (Rigidbody2D* body = p->rig2d.get()) body->SetVelocity({0, 0});
  }
  static void Calm(PlayerController* p) {
    for (const auto& comp : p->gameObject()->components())
      if (comp->GetClass().name == "AI" || comp->GetClass().name == "DefendAI")
        comp->SetEnabled(false);
  }
  void CastSkill(int slot) {
    for (auto& s : caster->skillStatus) s->canUseSkill = true, s->cooldown = 0;
    caster->UseSkill(slot);
  }
  static bool BodyFree(const PlayerController* p) {
    const Rigidbody2D* body = p->rig2d.get();
    return !body || body->bodyType == RigidbodyType2D::Dynamic;
  }
  std::size_t Roots() { return scene().roots().size(); }
  // STRIKELINE_PICTURES=dir keeps a sheet per fighter for a person to look at: each skill
  // (a row) at its start, its hit and its end.
  static constexpr int kCellW = 640, kCellH = 360;
  static bool Pictures() { return std::getenv("STRIKELINE_PICTURES") != nullptr; }
  // The part of the battle's picture around the caster and its opponent, without the HUD.
  void Shot(int row, int column, const std::string& label) {
    if (!Pictures()) return;
    if (GameObject* canvas = scene().Find("Canvas")) canvas->SetActive(false);
    SoftwareCanvas full(1280, 720);
    PaintFrame(*engine, full);
    int left = 0, top = 0;
    if (const Camera2D* cam = Camera2D::main()) {
      const Vec3 a = caster->gameObject()->transform.position();
      const Vec3 b = victim->gameObject()->transform.position();
      const Vec2 mid = cam->WorldToScreen({(a.x + b.x) / 2, a.y + 0.6f, 0}, 1280, 720);
      left = std::clamp(static_cast<int>(mid.x) - kCellW / 2, 0, 1280 - kCellW);
      top = std::clamp(720 - static_cast<int>(mid.y) - kCellH / 2, 0, 720 - kCellH);
    }
    // Screen rows count from the bottom; the picture's from the top.
    full.DrawText(label, {left + 10.0f, 720.0f - top - 36, 600, 28}, 24, {1, 1, 1, 1},
                  TextAlign::Left);
    const std::vector<std::uint8_t> px = full.TopDownRgba();
    sheet.resize(std::size_t{3} * kCellW * 3 * kCellH * 4);
    for (int y = 0; y < kCellH; ++y)
      std::copy_n(
          px.begin() + (std::ptrdiff_t{top + y} * 1280 + left) * 4, kCellW * 4,
          sheet.begin() + (std::ptrdiff_t{row * kCellH + y} * 3 * kCellW + column * kCellW) * 4);
  }
  void WriteSheet(const std::string& fighter) {
    if (!Pictures() || sheet.empty()) return;
    std::string error;
    const std::string path =
        std::string(std::getenv("STRIKELINE_PICTURES")) + "/skills_" + fighter + ".png";
    EXPECT_TRUE(WritePngRgba(path, 3 * kCellW, 3 * kCellH, sheet.data(), error)) << error;
    sheet.clear();
  }
  std::vector<std::uint8_t> sheet;

  PlayerController *caster = nullptr, *friendly = nullptr, *victim = nullptr, *far = nullptr;
};

TEST_F(FighterSkills, EachSkillLandsAtItsReachPassesAFriendAndCleansUp) {
  for (const Cast& c : kCasts) {
    SCOPED_TRACE(Name(c));
    Open(kSeed);
    Setup(c);
    if (HasFatalFailure()) return;
    const std::size_t roots = Roots();
    const float health = victim->health, friendHealth = friendly->health;
    const float groundY = victim->gameObject()->transform.position().y;
    CastSkill(c.slot);
    ASSERT_EQ(caster->currentState, S::SKILL);
    float rose = 0;
    bool lay = false, stunned = false, friendTouched = false;
    double idleAt = -1;
    const std::string label = Name(c);
    bool hitShot = false;
    for (int tick = 0; tick < static_cast<int>(c.seconds * 60) + 60; ++tick) {
      Ticks(1);
      if (tick == 5) Shot(c.slot - 1, 0, label + ": start");
      if (!hitShot && victim->health < health) Shot(c.slot - 1, 1, label + ": hit"), hitShot = true;
      if (idleAt < 0 && caster->currentState == S::IDLE) Shot(c.slot - 1, 2, label + ": end");
      rose = std::max(rose, victim->gameObject()->transform.position().y - groundY);
      lay = lay || victim->unGetDamageWhileLying;
      stunned = stunned || victim->IsStun();
      friendTouched = friendTouched || friendly->IsStun() || friendly->health != friendHealth;
      if (idleAt < 0 && caster->currentState == S::IDLE) idleAt = (tick + 1) / 60.0;
    }
    EXPECT_LT(victim->health, health) << "the opponent was hurt";
    EXPECT_TRUE(stunned);
    EXPECT_EQ(lay, c.knocksDown) << "knocked down";
    if (c.launches) {
      EXPECT_GT(rose, 0.5f) << "launched into the air";
    }
    EXPECT_FALSE(friendTouched) << "the friend in the way";
    EXPECT_GE(idleAt, 0) << "the caster never came back to rest";
    EXPECT_LE(idleAt, c.seconds);
    EXPECT_TRUE(BodyFree(caster) && BodyFree(victim));
    EXPECT_FALSE(caster->unShockable || caster->isImmortal);
    Seconds(2);
    EXPECT_EQ(Roots(), roots) << "whatever the skill made is gone";
    EXPECT_EQ(victim->currentState, S::IDLE) << "the opponent got up";
    if (c.slot == 3) WriteSheet(Roster(c.fighter));
  }
}

// A hundred casts of each skill that makes pieces (dust, the shadow), at nobody in reach, leave
// no piece behind.
TEST_F(FighterSkills, AHundredCastsLeaveNothingBehind) {
  for (const Cast& c : kCasts) {
    if (!(c.fighter == 0 && c.slot == 1) && !(c.fighter == 2 && c.slot == 3) &&
        !(c.fighter == 3 && c.slot != 2))
      continue;
    SCOPED_TRACE(Name(c));
    Open(kSeed);
    Setup(c);
    if (HasFatalFailure()) return;
    Put(victim, 10, 0.9f, "left");
    Put(friendly, -9, 0.9f, "right");
    Seconds(0.5);
    const std::size_t roots = Roots();
    std::size_t most = roots;
    for (int n = 0; n < 100; ++n) {
      Put(caster, -4, 0.9f, "right");
      CastSkill(c.slot);
      for (int i = 0; i < 180 && caster->currentState != S::IDLE; ++i) {
        Ticks(1);
        most = std::max(most, Roots());
      }
      ASSERT_EQ(caster->currentState, S::IDLE) << "cast " << n;
    }
    EXPECT_GT(most, roots) << "the skill made its pieces";
    Seconds(2.5);
    EXPECT_EQ(Roots(), roots);
  }
}

// The opponent removed mid-skill, as a fallen fighter is: the skill still ends and the caster
// is back at rest, free to move.
TEST_F(FighterSkills, AnOpponentRemovedMidSkillLeavesTheCasterFree) {
  for (const Cast& c : kCasts) {
    for (float at : {0.15f, 0.3f, 0.6f}) {
      SCOPED_TRACE(Name(c) + ", opponent removed at " + std::to_string(at));
      Open(kSeed);
      Setup(c);
      if (HasFatalFailure()) return;
      CastSkill(c.slot);
      Seconds(at);
      Destroy(victim->gameObject());
      Seconds(c.seconds + 1);
      EXPECT_EQ(caster->currentState, S::IDLE);
      EXPECT_TRUE(BodyFree(caster)) << "the caster's body";
    }
  }
}

// Cut short by a timed stun, which no shield stops, by a knock-out, or by the caster taken off
// the stage, at every moment of the skill: within a second both are free (bodies dynamic, no
// shield left, the caster out of its skill) and the opponent is not left stunned for good.
TEST_F(FighterSkills, AnInterruptionAtAnyMomentLetsBothGo) {
  enum class Cut { Stun, KnockOut, Remove };
  const char* const names[] = {" stunned", " knocked out", " removed"};
  for (const Cast& c : kCasts) {
    for (Cut cut : {Cut::Stun, Cut::KnockOut, Cut::Remove}) {
      for (float at = 0.05f; at < c.seconds; at += cut == Cut::Stun ? 0.15f : 0.3f) {
        SCOPED_TRACE(Name(c) + names[static_cast<int>(cut)] + " at " + std::to_string(at));
        Open(kSeed);
        Setup(c);
        if (HasFatalFailure()) return;
        CastSkill(c.slot);
        Seconds(at);
        if (cut == Cut::KnockOut && caster->isImmortal) continue;  // untouchable: nothing cuts it
        if (cut == Cut::KnockOut)
          caster->GetStrongAttack(caster->health + 1000);
        else if (cut == Cut::Stun)
          caster->GetStunForTime(0.3f);
        else
          engine->Destroy(caster->gameObject());  // a survival replacement, the match's end
        Seconds(1);
        if (cut != Cut::Remove) {
          EXPECT_NE(caster->currentState, S::SKILL);
          EXPECT_TRUE(BodyFree(caster)) << "the caster's body";
          EXPECT_FALSE(caster->unShockable || caster->isImmortal) << "the caster's shield";
        }
        EXPECT_TRUE(BodyFree(victim)) << "the opponent's body";
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        Seconds(2.5);
        EXPECT_FALSE(victim->IsStun() && !victim->unGetDamageWhileLying)
            << "the opponent is left stunned";
        EXPECT_TRUE(BodyFree(victim));
      }
    }
  }
}

}  // namespace
}  // namespace sl::test
