// The skills of Plumbek, Glassen, Marotte, Rubeck, Serpanth and Gumra from the game's own data, in
// a headless team battle with every AI off: cast at an opponent standing at the AI's reach for that
// slot, with a friend in between; then interrupted at each phase. STRIKELINE_PICTURES=dir also
// keeps a sheet per fighter of each skill at its start, its blow and its end.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "ai/defend_ai.h"
#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "platform/headless/png_file.h"
#include "platform/rigidbody2d.h"
#include "platform/scene_painter.h"
#include "platform/software_canvas.h"
#include "skills/catalogue/ice_mirror.h"
#include "skills/skill_object_maregal.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;

enum class Reaction { Hurt, KnockDown, Pull };

struct SkillCase {
  int fighter;
  int slot;
  const char* what;
  Reaction reaction;
  float seconds;  // the caster is back in idle within this
  bool pieces;    // it makes skill pieces
};

// Reach is the fighter's own skillViewsLength for the slot: what the AI casts at.
const SkillCase kCases[] = {
    {4, 1, "Plumbek's roll", Reaction::KnockDown, 1.6f, false},
    {4, 2, "Plumbek's crush", Reaction::KnockDown, 1.5f, false},
    {4, 3, "Plumbek's charge", Reaction::KnockDown, 1.3f, false},
    {5, 1, "Glassen's escape and kick", Reaction::KnockDown, 1.4f, false},
    {5, 2, "Glassen's ice mirror", Reaction::Hurt, 4.0f, true},
    {5, 3, "Glassen's dart", Reaction::KnockDown, 1.2f, false},
    {6, 1, "Marotte's puppet", Reaction::KnockDown, 3.0f, true},
    {6, 2, "Marotte's catching puppet", Reaction::KnockDown, 0.9f, true},
    {6, 3, "Marotte's web", Reaction::KnockDown, 0.9f, true},
    {7, 1, "Rubeck's dash", Reaction::KnockDown, 1.3f, false},
    {7, 2, "Rubeck's final ball", Reaction::KnockDown, 1.6f, true},
    {7, 3, "Rubeck's pull", Reaction::Pull, 1.9f, false},
    {10, 1, "Serpanth's flying sword", Reaction::KnockDown, 0.8f, true},
    {10, 2, "Serpanth's swarm", Reaction::Hurt, 0.95f, true},
    {10, 3, "Serpanth's serpent", Reaction::KnockDown, 1.2f, true},
    {11, 1, "Gumra's charge", Reaction::KnockDown, 1.1f, false},
    {11, 2, "Gumra's stretching leg", Reaction::KnockDown, 1.1f, true},
    {11, 3, "Gumra's thrown fist", Reaction::KnockDown, 0.9f, true},
};

class RosterSkillsB : public BattleHarness {
 protected:
  // Team: the caster and its friend against two dummies; Brennic fills the other places.
  void Arena(int fighter) {
    StartBattle({{"mode", 2}, {"char0", fighter}, {"char1", 0}, {"char2", 0}, {"char3", 0}});
    // The opponents' AI comes on once the ready announcement is over: then it goes off.
    for (int i = 0; i < 600 && !(Enemy(0) && Enemy(0)->GetComponent<AI>()->enabled()); ++i)
      Ticks(1);
    for (PlayerController* p : {Player(0), Player(1), Enemy(0), Enemy(1)}) {
      ASSERT_NE(p, nullptr);
      if (auto* ai = p->GetComponent<AI>()) ai->SetEnabled(false);
      if (auto* guard = p->GetComponent<DefendAI>()) guard->SetEnabled(false);
      p->autoController = false;
    }
    Player(1)->autoController = true;  // the friend takes no keys
  }
  PlayerController* Caster() { return Player(0); }
  PlayerController* Friend() { return Player(1); }
  PlayerController* Target() { return Enemy(0); }

  float Reach(const SkillCase& c) {
    return Caster()->GetComponent<AI>()->skillViewsLength[c.slot - 1];
  }
  static float X(PlayerController* p) { return p->gameObject()->transform.position().x; }
  static void Put(PlayerController* p, float x, const char* facing) {
    const Vec3 at = p->gameObject()->transform.position();
    p->gameObject()->transform.SetPosition({x, at.y, 0});
    p->ForceChangeDirection(facing);
  }
  // Everyone back on their feet and in place: the caster at -4 facing right, the friend
  // halfway, the target at the reach facing the caster, the other dummy behind.
  void Place(const SkillCase& c) {
    ASSERT_TRUE(Caster() && Friend() && Target() && Enemy(1)) << "a fighter fell";
    for (PlayerController* p : {Caster(), Friend(), Target(), Enemy(1)}) {
      p->health = p->maxHealth > 0 ? p->maxHealth : 100;
      p->ChangeToIdle();
    }
    Seconds(1.2);
    for (PlayerController* p : {Caster(), Friend(), Target(), Enemy(1)}) p->ChangeToIdle();
    const float x0 = -4;
    Put(Caster(), x0, "right");
    Put(Friend(), x0 + Reach(c) / 2, "right");
    Put(Target(), x0 + Reach(c), "left");
    Put(Enemy(1), x0 - 3.5f, "left");
    Ticks(2);
  }
  void Cast(const SkillCase& c) {
    Caster()->skillStatus[c.slot - 1]->canUseSkill = true;
    Caster()->UseSkill(c.slot);
    ASSERT_EQ(Caster()->currentState, S::SKILL) << c.what;
  }
  // Skill pieces in the scene that no fighter carries.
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

  // STRIKELINE_PICTURES=dir: frames gathered into one sheet per fighter.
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

TEST_F(RosterSkillsB, EachSkillLandsAtItsReachSparesTheFriendAndCleansUp) {
  const char* dir = std::getenv("STRIKELINE_PICTURES");
  int fighter = -1;
  std::unique_ptr<Sheet> sheet;
  auto flush = [&] {
    if (!sheet || !dir) return;
    std::string error;
    EXPECT_TRUE(
        WritePng(sheet->canvas, std::string(dir) + "/skills_" + Roster(fighter) + ".png", error))
        << error;
  };
  for (const SkillCase& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.fighter != fighter) {
      flush();
      fighter = c.fighter;
      sheet = std::make_unique<Sheet>();
      Arena(c.fighter);
      if (HasFatalFailure()) return;
      ASSERT_EQ(NameOf(Caster()), Roster(c.fighter));
    }
    Place(c);
    if (HasFatalFailure()) return;
    const int before = LoosePieces();
    const float health = Target()->health, friendHealth = Friend()->health;
    const float targetX = X(Target()), friendX = X(Friend());
    Cast(c);
    if (HasFatalFailure()) return;
    // Pieces work on after the caster is back at rest: watch for 4 s.
    bool knocked = false, friendStunned = false;
    float idleAt = -1;
    float lowest = health, nearest = targetX - X(Caster());
    const int ticks = 4 * 60;
    for (int i = 0; i < ticks; ++i) {
      Ticks(1);
      knocked |= Target()->unGetDamageWhileLying;
      friendStunned |= Friend()->IsStun();
      lowest = std::min(lowest, Target()->health);
      nearest = std::min(nearest, std::abs(X(Target()) - X(Caster())));
      if (dir && i == 6) Snap(*sheet, std::string(c.what) + " start");
      if (dir && i == 30) Snap(*sheet, std::string(c.what) + " later");
      if (idleAt < 0 && Caster()->currentState == S::IDLE) {
        idleAt = (i + 1) / 60.0f;
        if (dir) Snap(*sheet, std::string(c.what) + " end");
      }
    }
    EXPECT_GE(idleAt, 0) << "still " << static_cast<int>(Caster()->currentState);
    EXPECT_LE(idleAt, c.seconds) << "the caster rested late";
    EXPECT_LT(lowest, health) << "the target took nothing";
    if (c.reaction == Reaction::KnockDown) {
      EXPECT_TRUE(knocked) << "not knocked down";
    }
    if (c.reaction == Reaction::Pull) {
      EXPECT_LT(nearest, std::abs(targetX - X(Caster())) - 1.5f) << "not pulled in";
    }
    EXPECT_FLOAT_EQ(Friend()->health, friendHealth) << "the friend was hurt";
    EXPECT_FALSE(friendStunned) << "the friend was stunned";
    EXPECT_NEAR(X(Friend()), friendX, 0.3f) << "the friend was moved";
    Seconds(1);
    EXPECT_EQ(LoosePieces(), before) << "pieces outlived their time";
    EXPECT_TRUE(Free(Caster()) && Free(Target()));
  }
  flush();
}

// Every skill piece made by 100 casts in a row is gone once its time is up.
TEST_F(RosterSkillsB, AHundredCastsLeaveNoPiecesBehind) {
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

// Stunned or knocked out at each phase of its skill, or its pieces destroyed there: the caster
// is out of the skill and both fighters' bodies are free within a second (a piece already
// made may finish its own hold first); both are back on their feet soon after, and nothing
// the skill made stays.
TEST_F(RosterSkillsB, AnInterruptionAtAnyPhaseFreesBothFighters) {
  enum class Cut { StunCaster, KnockOutCaster, DestroyPieces };
  const float phases[] = {0.05f, 0.2f, 0.4f, 0.7f, 1.2f};
  int fighter = -1;
  bool knockedOut = false;
  for (const SkillCase& c : kCases) {
    for (Cut cut : {Cut::StunCaster, Cut::KnockOutCaster, Cut::DestroyPieces}) {
      if (cut == Cut::DestroyPieces && !c.pieces) continue;
      for (float phase : phases) {
        if (phase >= c.seconds) continue;
        SCOPED_TRACE(std::string(c.what) + " cut " + std::to_string(static_cast<int>(cut)) +
                     " at " + std::to_string(phase));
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
            for (auto* s : scene().FindObjectsOfType<SkillObjectMaregal>()) {
              GameObject* o = s->gameObject();
              if (!o->parent() && !o->GetComponent<PlayerController>()) {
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
        if (cut != Cut::KnockOutCaster) {
          EXPECT_NE(Caster()->currentState, S::SKILL);
          EXPECT_TRUE(Free(Caster())) << "the caster is held";
        }
        // A piece works on by itself once made: stopping its caster lets its hold run out.
        if (cut == Cut::DestroyPieces || !c.pieces) {
          EXPECT_TRUE(Free(Target())) << "the target is held";
        }
        Seconds(1.5);
        EXPECT_TRUE(Free(Target())) << "the target is still held";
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

}  // namespace
}  // namespace sl::test
