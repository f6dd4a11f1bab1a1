// Kid Gumra's skills from the game's own data in a headless team battle with every AI off,
// cast by either side: at an opponent standing at the AI's reach for the slot, with a friend
// in between; then interrupted at each phase. STRIKELINE_PICTURES=dir also keeps a sheet of
// each skill at its start, its blow and its end.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ai/autoplay.h"
#include "ai/defend_ai.h"
#include "fighter/player_defend_detector.h"
#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "platform/headless/png_file.h"
#include "platform/rigidbody2d.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "skills/skill_object_maregal.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;
using Side = PlayerController::type_object;

constexpr int kKidGumra = 12;

struct SkillCase {
  int slot;
  const char* what;
  float seconds;  // the caster is back in idle within this
  bool pieces;    // it makes skill pieces
};

const SkillCase kCases[] = {
    {1, "the head-first butt", 1.4f, false},
    {2, "the rolling charge", 1.6f, false},
    {3, "the leap and stone", 1.3f, true},
};

class KidGumraSkills : public BattleHarness {
 protected:
  // Team: the cub and a friend against two dummies (Brennic fills the other places); the cub
  // leads the player's side or the opponents'.
  void Arena(Side side) {
    side_ = side;
    if (side == Side::PLAYER)
      StartBattle({{"mode", 2}, {"char0", kKidGumra}, {"char1", 0}, {"char2", 0}, {"char3", 0}});
    else
      StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 0}, {"char2", kKidGumra}, {"char3", 0}});
    for (int i = 0; i < 600 && !(Enemy(0) && Enemy(0)->GetComponent<AI>()->enabled()); ++i)
      Ticks(1);
    for (PlayerController* p : {Player(0), Player(1), Enemy(0), Enemy(1)}) {
      ASSERT_NE(p, nullptr);
      if (auto* ai = p->GetComponent<AI>()) ai->SetEnabled(false);
      if (auto* guard = p->GetComponent<DefendAI>()) guard->SetEnabled(false);
      if (auto* dodge = p->GetComponent<PlayerDefendDetector>()) dodge->SetEnabled(false);
      p->autoController = false;
    }
    Player(1)->autoController = true;  // the friend takes no keys
    ASSERT_EQ(NameOf(Caster()), "KidGumra");
  }
  PlayerController* Caster() { return side_ == Side::PLAYER ? Player(0) : Enemy(0); }
  PlayerController* Friend() { return side_ == Side::PLAYER ? Player(1) : Enemy(1); }
  PlayerController* Target() { return side_ == Side::PLAYER ? Enemy(0) : Player(0); }
  PlayerController* Other() { return side_ == Side::PLAYER ? Enemy(1) : Player(1); }

  float Reach(const SkillCase& c) {
    return Caster()->GetComponent<AI>()->skillViewsLength[c.slot - 1];
  }
  static float X(PlayerController* p) { return p->gameObject()->transform.position().x; }
  static void Put(PlayerController* p, float x, const char* facing) {
    const Vec3 at = p->gameObject()->transform.position();
    p->gameObject()->transform.SetPosition({x, at.y, 0});
    p->ForceChangeDirection(facing);
  }
  // The player's cub stands at -4 facing right, the opponents' at 4 facing left; the friend
  // halfway to the target, the target at the reach facing the cub, the other one behind.
  void Place(const SkillCase& c) {
    ASSERT_TRUE(Caster() && Friend() && Target() && Other()) << "a fighter fell";
    for (PlayerController* p : {Caster(), Friend(), Target(), Other()}) {
      p->health = p->maxHealth > 0 ? p->maxHealth : 100;
      p->ChangeToIdle();
    }
    Seconds(1.2);
    for (PlayerController* p : {Caster(), Friend(), Target(), Other()}) p->ChangeToIdle();
    const float dir = side_ == Side::PLAYER ? 1 : -1;
    const char* ahead = dir > 0 ? "right" : "left";
    const char* back = dir > 0 ? "left" : "right";
    const float x0 = -4 * dir;
    Put(Caster(), x0, ahead);
    Put(Friend(), x0 + dir * Reach(c) / 2, ahead);
    Put(Target(), x0 + dir * Reach(c), back);
    Put(Other(), x0 - dir * 3.5f, back);
    Ticks(2);
  }
  void Cast(const SkillCase& c) {
    Caster()->skillStatus[c.slot - 1]->canUseSkill = true;
    Caster()->UseSkill(c.slot);
    ASSERT_EQ(Caster()->currentState, S::SKILL) << c.what;
  }
  int LoosePieces() {
    int n = 0;
    for (auto* s : scene().FindObjectsOfType<SkillObjectMaregal>()) {
      const GameObject* o = s->gameObject();
      while (o->parent()) o = o->parent();
      if (!o->GetComponent<PlayerController>()) ++n;
    }
    return n;
  }
  static bool Free(PlayerController* p) {
    const auto* body = p->GetComponent<Rigidbody2D>();
    const Vec3 scale = p->gameObject()->transform.localScale();
    return body->bodyType == RigidbodyType2D::Dynamic && std::abs(scale.x - 1) < 0.01f &&
           std::abs(scale.y - 1) < 0.01f;
  }

  struct Sheet {
    SoftwareCanvas canvas{3 * 426, 3 * 240};
    int next = 0;
  };
  void Snap(Sheet& sheet, const std::string& label) {
    if (sheet.next >= 9) return;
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

  Side side_ = Side::PLAYER;
};

const Side kSides[] = {Side::PLAYER, Side::ENEMY};

TEST_F(KidGumraSkills, EachSkillKnocksDownAtItsReachSparesTheFriendAndCleansUp) {
  const char* dir = std::getenv("STRIKELINE_PICTURES");
  for (Side side : kSides) {
    SCOPED_TRACE(side == Side::PLAYER ? "cast by the player's side" : "cast by the opponents");
    Arena(side);
    if (HasFatalFailure()) return;
    Sheet sheet;
    for (const SkillCase& c : kCases) {
      SCOPED_TRACE(c.what);
      Place(c);
      if (HasFatalFailure()) return;
      const int before = LoosePieces();
      const float health = Target()->health, friendHealth = Friend()->health;
      const float friendX = X(Friend());
      Cast(c);
      if (HasFatalFailure()) return;
      bool knocked = false, friendStunned = false;
      float idleAt = -1;
      float lowest = health;
      for (int i = 0; i < 4 * 60; ++i) {
        Ticks(1);
        knocked |= Target()->unGetDamageWhileLying;
        friendStunned |= Friend()->IsStun();
        lowest = std::min(lowest, Target()->health);
        if (dir && side == Side::PLAYER && i == 12) Snap(sheet, std::string(c.what) + " start");
        if (dir && side == Side::PLAYER && i == 30) Snap(sheet, std::string(c.what) + " later");
        if (idleAt < 0 && Caster()->currentState == S::IDLE) {
          idleAt = (i + 1) / 60.0f;
          if (dir && side == Side::PLAYER) Snap(sheet, std::string(c.what) + " end");
        }
      }
      EXPECT_GE(idleAt, 0) << "still " << static_cast<int>(Caster()->currentState);
      EXPECT_LE(idleAt, c.seconds) << "the caster rested late";
      EXPECT_LT(lowest, health) << "the target took nothing";
      EXPECT_TRUE(knocked) << "not knocked down";
      EXPECT_FLOAT_EQ(Friend()->health, friendHealth) << "the friend was hurt";
      EXPECT_FALSE(friendStunned) << "the friend was stunned";
      EXPECT_NEAR(X(Friend()), friendX, 0.3f) << "the friend was moved";
      Seconds(1);
      EXPECT_EQ(LoosePieces(), before) << "pieces outlived their time";
      EXPECT_TRUE(Free(Caster()) && Free(Target()));
    }
    if (dir && side == Side::PLAYER) {
      std::string error;
      EXPECT_TRUE(WritePng(sheet.canvas, std::string(dir) + "/skills_KidGumra.png", error))
          << error;
    }
  }
}

// Stunned or knocked out at each phase of a skill, or its stone destroyed there: the cub is
// out of the skill and both fighters are free within a second and on their feet soon after.
TEST_F(KidGumraSkills, AnInterruptionAtAnyPhaseFreesBothFighters) {
  enum class Cut { StunCaster, KnockOutCaster, DestroyPieces };
  const float phases[] = {0.05f, 0.2f, 0.4f, 0.7f};
  for (Side side : kSides) {
    bool fresh = true;
    for (const SkillCase& c : kCases)
      for (Cut cut : {Cut::StunCaster, Cut::KnockOutCaster, Cut::DestroyPieces}) {
        if (cut == Cut::DestroyPieces && !c.pieces) continue;
        for (float phase : phases) {
          if (phase >= c.seconds) continue;
          SCOPED_TRACE(std::string(side == Side::PLAYER ? "player's " : "opponents' ") + c.what +
                       " cut " + std::to_string(static_cast<int>(cut)) + " at " +
                       std::to_string(phase));
          if (fresh) {
            Arena(side);
            if (HasFatalFailure()) return;
            fresh = false;
          }
          Place(c);
          if (HasFatalFailure()) return;
          const int before = LoosePieces();
          Cast(c);
          if (HasFatalFailure()) return;
          Seconds(phase);
          fresh = cut == Cut::KnockOutCaster;
          switch (cut) {
            case Cut::StunCaster:
              Caster()->GetStunForTime(0.4f);
              break;
            case Cut::KnockOutCaster:
              KnockOut(Caster());
              break;
            case Cut::DestroyPieces: {
              int destroyed = 0;
              for (auto* s : scene().FindObjectsOfType<SkillObjectMaregal>()) {
                GameObject* o = s->gameObject();
                if (!o->parent() && !o->GetComponent<PlayerController>()) {
                  engine->Destroy(o);
                  ++destroyed;
                }
              }
              if (destroyed == 0) {
                Seconds(3);
                continue;
              }
              break;
            }
          }
          Seconds(1);
          if (cut != Cut::KnockOutCaster) {
            EXPECT_NE(Caster()->currentState, S::SKILL);
            EXPECT_TRUE(Free(Caster())) << "the caster is held";
          }
          EXPECT_TRUE(Free(Target())) << "the target is held";
          Seconds(2.5);
          if (cut != Cut::KnockOutCaster) {
            EXPECT_EQ(Caster()->currentState, S::IDLE);
          }
          EXPECT_EQ(Target()->currentState, S::IDLE) << "the target never got up";
          EXPECT_EQ(LoosePieces(), before);
          if (HasFailure()) return;
        }
      }
  }
}

// The AI casts each of the cub's slots against another fighter and lands it: the reach it
// waits for (skillViewsLength) is the skill's own.
TEST_F(KidGumraSkills, TheAiCastsEverySlotAndLandsIt) {
  bool cast[3] = {}, landed[3] = {};
  for (std::uint64_t seed = 1; seed <= 6 && !(landed[0] && landed[1] && landed[2]); ++seed) {
    Open(seed);
    Solo(static_cast<int>(seed % 8), kKidGumra, 1 + static_cast<int>(seed % 4));
    Seconds(1);
    spawner()->StartGame();
    ASSERT_TRUE(AutoplayLeadFighter());
    PlayerController* ai = Enemy(0);
    PlayerController* target = Player(0);
    ASSERT_TRUE(ai && target);
    ASSERT_EQ(NameOf(ai), "KidGumra");
    int slot = -1;
    bool ready[3] = {};
    float before = target->health;
    for (int tick = 0; tick < 120 * 60 && ai->health > 0 && target->health > 0; ++tick) {
      for (int i = 0; i < 3; ++i) ready[i] = ai->skillStatus[i]->canUseSkill;
      engine->Tick();
      for (int i = 0; i < 3; ++i)
        if (ready[i] && !ai->skillStatus[i]->canUseSkill) {
          slot = i, cast[i] = true;
          before = target->health;
        }
      if (slot >= 0 && target->health < before) landed[slot] = true;
      if (slot >= 0 && !ai->IsUsingSkill() && ai->currentState != S::STUN) slot = -1;
    }
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(cast[i]) << "slot " << i + 1 << " never cast";
    EXPECT_TRUE(landed[i]) << "slot " << i + 1 << " never landed";
  }
}

}  // namespace
}  // namespace sl::test
