// The skills of the three special opponents from the game's own data, in a headless team
// battle with every AI off: each is cast by the opponent at the player's fighter standing at
// the AI's reach for that slot, then cut short at each phase. STRIKELINE_PICTURES=dir also
// keeps a sheet per opponent of each skill at its start, its blow and its end.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ai/defend_ai.h"
#include "fighter/player_defend_detector.h"
#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "platform/headless/png_file.h"
#include "platform/rigidbody2d.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "skills/skill_object.h"
#include "skills/skill_object_maregal.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;

struct SkillCase {
  int opponent;
  int slot;
  const char* what;
  bool knocksDown;
  float seconds;  // the caster is back in idle within this
};

const SkillCase kCases[] = {
    {13, 1, "Warden's acid lob", true, 1.4f},      {13, 2, "Warden's ward", true, 1.6f},
    {13, 3, "Warden's charge", true, 2.0f},        {14, 1, "Umbra's veil", true, 1.8f},
    {14, 2, "Umbra's blink and claw", true, 1.4f}, {14, 3, "Umbra's shade", true, 1.3f},
    {15, 1, "Cogwright's ram", true, 1.3f},        {15, 2, "Cogwright's piston wave", true, 1.2f},
    {15, 3, "Cogwright's drone", false, 1.3f},
};

class SpecialSkills : public BattleHarness {
 protected:
  // Team: the special opponent and a Brennic against two Brennics, so that knocking the caster
  // out does not end the match; the second of each side stands far off.
  void Arena(int opponent) {
    StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 0}, {"char2", opponent}, {"char3", 0}});
    for (int i = 0; i < 600 && !(Enemy(0) && Enemy(0)->GetComponent<AI>()->enabled()); ++i)
      Ticks(1);
    for (PlayerController* p : {Player(0), Player(1), Enemy(0), Enemy(1)}) {
      ASSERT_NE(p, nullptr);
      if (auto* ai = p->GetComponent<AI>()) ai->SetEnabled(false);
      if (auto* guard = p->GetComponent<DefendAI>()) guard->SetEnabled(false);
      if (auto* dodge = p->GetComponent<PlayerDefendDetector>()) dodge->SetEnabled(false);
      p->autoController = false;
    }
    Player(1)->autoController = true;  // the far one takes no keys
  }
  PlayerController* Caster() { return Enemy(0); }
  PlayerController* Target() { return Player(0); }
  float Reach(const SkillCase& c) {
    return Caster()->GetComponent<AI>()->skillViewsLength[c.slot - 1];
  }
  static float X(PlayerController* p) { return p->gameObject()->transform.position().x; }
  static void Put(PlayerController* p, float x, const char* facing) {
    const Vec3 at = p->gameObject()->transform.position();
    p->gameObject()->transform.SetPosition({x, at.y, 0});
    p->ForceChangeDirection(facing);
  }
  // Both on their feet, the caster at 4 facing left, the target at its reach facing it.
  void Place(const SkillCase& c) {
    ASSERT_TRUE(Caster() && Target()) << "a fighter fell";
    for (PlayerController* p : {Caster(), Target()}) {
      p->health = p->maxHealth;
      p->ChangeToIdle();
    }
    Seconds(1.2);
    for (PlayerController* p : {Caster(), Target()}) p->ChangeToIdle();
    Put(Caster(), 4, "left");
    Put(Target(), 4 - Reach(c), "right");
    Put(Player(1), -9, "right");
    Put(Enemy(1), 9, "left");
    Ticks(2);
  }
  void Cast(const SkillCase& c) {
    Caster()->skillStatus[c.slot - 1]->canUseSkill = true;
    Caster()->UseSkill(c.slot);
    ASSERT_EQ(Caster()->currentState, S::SKILL) << c.what;
  }
  // Skill pieces of either family that no fighter carries.
  int LoosePieces() {
    int n = 0;
    auto loose = [](const GameObject* o) {
      while (o->parent()) o = o->parent();
      return o->GetComponent<PlayerController>() == nullptr;
    };
    for (auto* s : scene().FindObjectsOfType<SkillObjectMaregal>()) n += loose(s->gameObject());
    for (auto* s : scene().FindObjectsOfType<SkillObject>())
      n += loose(s->gameObject()) && !s->GetComponent<SkillObjectMaregal>();
    return n;
  }
  static bool Free(PlayerController* p) {
    return p->GetComponent<Rigidbody2D>()->bodyType == RigidbodyType2D::Dynamic;
  }

  struct Sheet {
    SoftwareCanvas canvas{3 * 426, 3 * 240};
    int next = 0;
  };
  void Snap(Sheet& sheet, const std::string& label) {
    SoftwareCanvas frame(1278, 720);
    PaintFrame(*engine, frame);
    const int col = sheet.next % 3, row = 2 - sheet.next / 3;
    ++sheet.next;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 426; ++x) {
        const Rgba p = frame.At(x * 3, y * 3);
        sheet.canvas.FillRect(
            {static_cast<float>(col * 426 + x), static_cast<float>(row * 240 + y), 1, 1},
            {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1});
      }
    sheet.canvas.DrawText(
        label, {static_cast<float>(col * 426 + 6), static_cast<float>(row * 240 + 6), 400, 20}, 14,
        {1, 1, 1, 1}, TextAlign::Left);
  }
};

TEST_F(SpecialSkills, EachSkillLandsAtItsReachAndCleansUp) {
  const char* dir = std::getenv("STRIKELINE_PICTURES");
  int opponent = -1;
  std::unique_ptr<Sheet> sheet;
  auto flush = [&] {
    if (!sheet || !dir) return;
    std::string error;
    EXPECT_TRUE(
        WritePng(sheet->canvas, std::string(dir) + "/skills_" + Roster(opponent) + ".png", error))
        << error;
  };
  for (const SkillCase& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.opponent != opponent) {
      flush();
      opponent = c.opponent;
      sheet = std::make_unique<Sheet>();
      Arena(c.opponent);
      if (HasFatalFailure()) return;
      ASSERT_EQ(NameOf(Caster()), Roster(c.opponent));
    }
    Place(c);
    if (HasFatalFailure()) return;
    const int before = LoosePieces();
    const float health = Target()->health;
    Cast(c);
    if (HasFatalFailure()) return;
    bool knocked = false;
    float idleAt = -1, lowest = health;
    for (int i = 0; i < 4 * 60; ++i) {
      Ticks(1);
      knocked |= Target()->unGetDamageWhileLying;
      lowest = std::min(lowest, Target()->health);
      if (dir && i == 8) Snap(*sheet, std::string(c.what) + " start");
      if (dir && i == 36) Snap(*sheet, std::string(c.what) + " later");
      if (idleAt < 0 && Caster()->currentState == S::IDLE) {
        idleAt = (i + 1) / 60.0f;
        if (dir) Snap(*sheet, std::string(c.what) + " end");
      }
    }
    EXPECT_GE(idleAt, 0) << "still " << static_cast<int>(Caster()->currentState);
    EXPECT_LE(idleAt, c.seconds) << "the caster rested late";
    EXPECT_LT(lowest, health) << "the target took nothing";
    EXPECT_EQ(knocked, c.knocksDown);
    Seconds(1);
    EXPECT_EQ(LoosePieces(), before) << "pieces outlived their time";
    EXPECT_TRUE(Free(Caster()) && Free(Target()));
    EXPECT_TRUE(Caster()->gameObject()->CompareTag("Enemy"));
  }
  flush();
}

// Stunned or knocked out at each phase of its skill: the caster is out of the skill and both
// bodies are free within a second; both are back on their feet soon after, and nothing the
// skill made stays.
TEST_F(SpecialSkills, AnInterruptionAtAnyPhaseFreesBothFighters) {
  const float phases[] = {0.05f, 0.2f, 0.4f, 0.7f, 1.2f};
  int opponent = -1;
  bool knockedOut = false;
  for (const SkillCase& c : kCases) {
    for (bool knockOut : {false, true}) {
      for (float phase : phases) {
        if (phase >= c.seconds) continue;
        SCOPED_TRACE(std::string(c.what) + (knockOut ? " knocked out" : " stunned") + " at " +
                     std::to_string(phase));
        if (c.opponent != opponent || knockedOut) {
          opponent = c.opponent;
          knockedOut = false;
          Arena(c.opponent);
          if (HasFatalFailure()) return;
        }
        Place(c);
        if (HasFatalFailure()) return;
        const int before = LoosePieces();
        Cast(c);
        if (HasFatalFailure()) return;
        Seconds(phase);
        knockedOut = knockOut;
        if (knockOut)
          KnockOut(Caster());
        else
          Caster()->GetStunForTime(0.4f);
        Seconds(1);
        EXPECT_NE(Caster()->currentState, S::SKILL);
        EXPECT_TRUE(Free(Caster())) << "the caster is held";
        EXPECT_TRUE(Free(Target())) << "the target is held";
        EXPECT_FALSE(Caster()->isImmortal);
        Seconds(3.5);
        if (!knockOut) {
          EXPECT_EQ(Caster()->currentState, S::IDLE);
          EXPECT_TRUE(Caster()->gameObject()->CompareTag("Enemy"));
        }
        EXPECT_EQ(Target()->currentState, S::IDLE) << "the target never got up";
        EXPECT_EQ(LoosePieces(), before);
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace sl::test
