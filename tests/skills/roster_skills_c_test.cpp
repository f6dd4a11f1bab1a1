// The skills of Tyrax and Tesval from the game's own data, in a headless mirror team battle
// with every AI off, cast by the player's lead and by the opponents' lead: at an opponent
// standing at the AI's reach for that slot, with the caster's friend in between; then a
// hundred casts in a row, and interrupted at each phase. STRIKELINE_PICTURES=dir also keeps
// a sheet per fighter of each skill at its start, twice later and at its end.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ai/defend_ai.h"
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
using Side = PlayerController::type_object;

enum class Reaction { Hurt, KnockDown };

struct SkillCase {
  int fighter;
  int slot;
  const char* what;
  Reaction reaction;
  float seconds;       // the caster is back in idle within this
  bool pieces;         // it makes skill pieces
  bool drivenByPiece;  // the skill lasts as long as its piece
};

const SkillCase kCases[] = {
    {8, 1, "Tyrax's charge and slam", Reaction::KnockDown, 2.4f, false, false},
    {8, 2, "Tyrax's death ball", Reaction::KnockDown, 1.5f, true, true},
    {8, 3, "Tyrax's bomblet volley", Reaction::Hurt, 2.7f, true, false},
    {9, 1, "Tesval's blink strike", Reaction::KnockDown, 1.5f, false, false},
    {9, 2, "Tesval's beam", Reaction::KnockDown, 1.5f, true, true},
    {9, 3, "Tesval's gate", Reaction::KnockDown, 1.4f, true, false},
};

class RosterSkillsC : public BattleHarness {
 protected:
  void TearDown() override {
    Time::SetTimeScale(1);
    BattleHarness::TearDown();
  }
  // A mirror team battle: the fighter leads both teams, Brennic backs both up.
  void Arena(int fighter) {
    StartBattle({{"mode", 2}, {"char0", fighter}, {"char1", 0}, {"char2", fighter}, {"char3", 0}});
    for (int i = 0; i < 600 && !(Enemy(0) && Enemy(0)->GetComponent<AI>()->enabled()); ++i)
      Ticks(1);
    for (PlayerController* p : {Player(0), Player(1), Enemy(0), Enemy(1)}) {
      ASSERT_NE(p, nullptr);
      if (auto* ai = p->GetComponent<AI>()) ai->SetEnabled(false);
      if (auto* guard = p->GetComponent<DefendAI>()) guard->SetEnabled(false);
      p->autoController = true;  // nobody takes the keys
    }
  }
  PlayerController* Caster() { return byOpponent ? Enemy(0) : Player(0); }
  PlayerController* Friend() { return byOpponent ? Enemy(1) : Player(1); }
  PlayerController* Target() { return byOpponent ? Player(0) : Enemy(0); }
  PlayerController* Other() { return byOpponent ? Player(1) : Enemy(1); }

  float Reach(const SkillCase& c) {
    return Caster()->GetComponent<AI>()->skillViewsLength[c.slot - 1];
  }
  static float X(PlayerController* p) { return p->gameObject()->transform.position().x; }
  static void Put(PlayerController* p, float x, const char* facing) {
    const Vec3 at = p->gameObject()->transform.position();
    p->gameObject()->transform.SetPosition({x, at.y, 0});
    p->ForceChangeDirection(facing);
  }
  // Everyone up and in place: the caster at -4 facing right, its friend halfway, the target
  // at the reach facing the caster, the target's friend behind the caster.
  void Place(const SkillCase& c) {
    ASSERT_TRUE(Caster() && Friend() && Target() && Other()) << "a fighter fell";
    Time::SetTimeScale(1);
    for (PlayerController* p : {Caster(), Friend(), Target(), Other()}) {
      p->health = p->maxHealth > 0 ? p->maxHealth : 100;
      p->ChangeToIdle();
    }
    Seconds(1.2);
    for (PlayerController* p : {Caster(), Friend(), Target(), Other()}) p->ChangeToIdle();
    const float x0 = -4;
    Put(Caster(), x0, "right");
    Put(Friend(), x0 + Reach(c) / 2, "right");
    Put(Target(), x0 + Reach(c), "left");
    Put(Other(), x0 - 3.5f, "left");
    Ticks(2);
  }
  void Cast(const SkillCase& c) {
    Caster()->skillStatus[c.slot - 1]->canUseSkill = true;
    Caster()->UseSkill(c.slot);
    ASSERT_EQ(Caster()->currentState, S::SKILL) << c.what;
  }
  // Skill pieces of either family in the scene that no fighter carries.
  int LoosePieces() {
    int n = 0;
    auto loose = [](const GameObject* o) {
      while (o->parent()) o = o->parent();
      return !o->GetComponent<PlayerController>();
    };
    for (auto* s : scene().FindObjectsOfType<SkillObjectMaregal>()) n += loose(s->gameObject());
    for (auto* s : scene().FindObjectsOfType<SkillObject>())
      n += loose(s->gameObject()) && !s->gameObject()->GetComponent<SkillObjectMaregal>();
    return n;
  }
  static bool Free(PlayerController* p) {
    const auto* body = p->GetComponent<Rigidbody2D>();
    const Vec3 scale = p->gameObject()->transform.localScale();
    return body->bodyType == RigidbodyType2D::Dynamic && std::abs(scale.x - 1) < 0.01f &&
           std::abs(scale.y - 1) < 0.01f;
  }
  static const char* SideName(bool opponent) { return opponent ? "opponent's" : "player's"; }

  struct Sheet {
    SoftwareCanvas canvas{4 * 426, 3 * 240};
    int next = 0;
  };
  void Snap(Sheet& sheet, const std::string& label) {
    SoftwareCanvas frame(1278, 720);
    PaintFrame(*engine, frame);
    const int col = sheet.next % 4, row = 2 - sheet.next / 4;
    ++sheet.next;
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 426; ++x) {
        const Rgba p = frame.At(x * 3, y * 3);
        sheet.canvas.FillRect(
            {static_cast<float>(col * 426 + x), static_cast<float>(row * 240 + y), 1, 1},
            {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1});
      }
    sheet.canvas.DrawText(
        label, {static_cast<float>(col * 426 + 6), static_cast<float>(row * 240 + 6), 414, 20}, 13,
        {1, 1, 1, 1}, TextAlign::Left);
  }

  bool byOpponent = false;
};

TEST_F(RosterSkillsC, EachSkillLandsAtItsReachForEitherSideSparesTheFriendAndCleansUp) {
  const char* dir = std::getenv("STRIKELINE_PICTURES");
  for (int fighter : {8, 9}) {
    Sheet sheet;
    for (bool opponent : {false, true}) {
      byOpponent = opponent;
      Arena(fighter);
      if (HasFatalFailure()) return;
      ASSERT_EQ(NameOf(Caster()), Roster(fighter));
      for (const SkillCase& c : kCases) {
        if (c.fighter != fighter) continue;
        SCOPED_TRACE(std::string(c.what) + ", " + SideName(opponent));
        Place(c);
        if (HasFatalFailure()) return;
        const int before = LoosePieces();
        const float health = Target()->health, friendHealth = Friend()->health;
        const float friendX = X(Friend());
        Cast(c);
        if (HasFatalFailure()) return;
        bool knocked = false, friendStunned = false;
        float idleAt = -1, lowest = health;
        for (int i = 0; i < 4 * 60; ++i) {
          Ticks(1);
          knocked |= Target()->unGetDamageWhileLying;
          friendStunned |= Friend()->IsStun();
          lowest = std::min(lowest, Target()->health);
          const std::string label = std::string(c.what) + (opponent ? " (opp.)" : "");
          if (dir && !opponent && i == 8) Snap(sheet, label + " start");
          if (dir && !opponent && (i == 30 || i == 70)) Snap(sheet, label + " later");
          if (idleAt < 0 && Caster()->currentState == S::IDLE) {
            idleAt = (i + 1) / 60.0f;
            if (dir && !opponent) Snap(sheet, label + " end");
          }
        }
        EXPECT_GE(idleAt, 0) << "still " << static_cast<int>(Caster()->currentState);
        EXPECT_LE(idleAt, c.seconds) << "the caster rested late";
        EXPECT_LT(lowest, health) << "the target took nothing";
        if (c.reaction == Reaction::KnockDown) {
          EXPECT_TRUE(knocked) << "not knocked down";
        }
        EXPECT_FLOAT_EQ(Friend()->health, friendHealth) << "the friend was hurt";
        EXPECT_FALSE(friendStunned) << "the friend was stunned";
        EXPECT_NEAR(X(Friend()), friendX, 0.3f) << "the friend was moved";
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        Seconds(1);
        EXPECT_EQ(LoosePieces(), before) << "pieces outlived their time";
        EXPECT_TRUE(Free(Caster()) && Free(Target()));
      }
    }
    if (dir) {
      std::string error;
      EXPECT_TRUE(
          WritePng(sheet.canvas, std::string(dir) + "/skills_" + Roster(fighter) + ".png", error))
          << error;
    }
  }
}

TEST_F(RosterSkillsC, AHundredCastsLeaveNoPiecesBehind) {
  int fighter = -1;
  for (const SkillCase& c : kCases) {
    if (!c.pieces) continue;
    SCOPED_TRACE(c.what);
    if (c.fighter != fighter) {
      fighter = c.fighter;
      Arena(c.fighter);
      if (HasFatalFailure()) return;
    }
    Place(c);
    if (HasFatalFailure()) return;
    const int before = LoosePieces();
    for (int cast = 0; cast < 100; ++cast) {
      Target()->health = 1000;
      Caster()->health = 1000;
      Cast(c);
      if (HasFatalFailure()) return;
      for (int i = 0; i < 600 && Caster()->currentState != S::IDLE; ++i) Ticks(1);
      ASSERT_EQ(Caster()->currentState, S::IDLE) << "cast " << cast;
      Put(Caster(), -4, "right");
      Put(Target(), -4 + Reach(c), "left");
    }
    Seconds(4.5);
    EXPECT_EQ(LoosePieces(), before);
  }
}

// Stunned, knocked out or its pieces destroyed at each phase, cast by either side: the caster
// is out of its skill, the game at full speed and both bodies free within a second; both
// back on their feet soon after, and nothing the skill made stays.
TEST_F(RosterSkillsC, AnInterruptionAtAnyPhaseFreesBothFighters) {
  enum class Cut { StunCaster, KnockOutCaster, DestroyPieces };
  const float phases[] = {0.05f, 0.2f, 0.4f, 0.7f, 1.2f, 2.0f};
  for (bool opponent : {false, true}) {
    byOpponent = opponent;
    int fighter = -1;
    bool knockedOut = false;
    for (const SkillCase& c : kCases) {
      for (Cut cut : {Cut::StunCaster, Cut::KnockOutCaster, Cut::DestroyPieces}) {
        if (cut == Cut::DestroyPieces && !c.pieces) continue;
        for (float phase : phases) {
          if (phase >= c.seconds) continue;
          SCOPED_TRACE(std::string(c.what) + ", " + SideName(opponent) + ", cut " +
                       std::to_string(static_cast<int>(cut)) + " at " + std::to_string(phase));
          if (c.fighter != fighter || knockedOut) {
            fighter = c.fighter;
            knockedOut = false;
            Arena(c.fighter);
            if (HasFatalFailure()) return;
          }
          Place(c);
          if (HasFatalFailure()) return;
          const int before = LoosePieces();
          Cast(c);
          if (HasFatalFailure()) return;
          Seconds(phase);
          knockedOut = cut == Cut::KnockOutCaster;
          switch (cut) {
            case Cut::StunCaster:
              Caster()->GetStunForTime(0.4f);
              break;
            case Cut::KnockOutCaster:
              KnockOut(Caster());
              break;
            case Cut::DestroyPieces: {
              int destroyed = 0;
              for (auto* s : scene().FindObjectsOfType<MyGameObject>()) {
                GameObject* o = s->gameObject();
                const bool piece =
                    o->GetComponent<SkillObjectMaregal>() || o->GetComponent<SkillObject>();
                if (piece && !o->parent() && !o->GetComponent<PlayerController>()) {
                  engine->Destroy(o);
                  ++destroyed;
                }
              }
              if (destroyed == 0) {  // nothing made yet at this phase
                Seconds(5);
                continue;
              }
              break;
            }
          }
          Seconds(1);
          // A skill driven by its piece ends with it; the volley runs on its own clock.
          if (cut == Cut::StunCaster || (cut == Cut::DestroyPieces && c.drivenByPiece)) {
            EXPECT_NE(Caster()->currentState, S::SKILL);
          }
          if (cut != Cut::KnockOutCaster) {
            EXPECT_TRUE(Free(Caster())) << "the caster is held";
          }
          EXPECT_TRUE(Free(Target())) << "the target is held";
          Seconds(1.5);
          if (cut != Cut::KnockOutCaster) {
            EXPECT_FLOAT_EQ(Time::timeScale(), 1);
          }
          Seconds(2);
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
}

}  // namespace
}  // namespace sl::test
