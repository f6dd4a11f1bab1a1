// Serpanth's and Gumra's skills cast from the opponents' side of a headless team battle with
// every AI off: each lands on the player's lead at the AI's reach for that slot, passes the
// caster's own partner standing in between, returns the caster to rest and leaves nothing
// behind. The player's side is covered by the roster skill table.
#include <cmath>

#include "ai/defend_ai.h"
#include "fighter/skill_status.h"
#include "match/battle_harness.h"
#include "platform/rigidbody2d.h"
#include "skills/skill_object.h"
#include "skills/skill_object_maregal.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;

// One cast and what it must do. `slot` counts from 1, as UseSkill does, so arrays are read at slot
// - 1. `seconds` is an upper limit, measured from the cast.
struct EnemyCast {
  int fighter, slot;
  const char* what;
  bool knocksDown;  // else hurt
  float seconds;    // back at rest within this
};

const EnemyCast kCasts[] = {
    {10, 1, "Serpanth's flying sword", true, 0.8f}, {10, 2, "Serpanth's swarm", false, 0.95f},
    {10, 3, "Serpanth's serpent", true, 1.2f},      {11, 1, "Gumra's charge", true, 1.1f},
    {11, 2, "Gumra's stretching leg", true, 1.1f},  {11, 3, "Gumra's thrown fist", true, 0.9f},
};

class SerpanthGumraBattle : public BattleHarness {
 protected:
  // Starts the battle and waits up to 600 ticks for the opposing lead's AI to come on, then
  // switches off the AI and guard of whichever fighters have them. The assertion leaves just this
  // helper, so a caller must check HasFatalFailure before it uses the fighters.
  void Arena(int fighter) {
    StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 0}, {"char2", fighter}, {"char3", 0}});
    for (int i = 0; i < 600 && !(Enemy(0) && Enemy(0)->GetComponent<AI>()->enabled()); ++i)
      Ticks(1);
    for (PlayerController* p : {Player(0), Player(1), Enemy(0), Enemy(1)}) {
      ASSERT_NE(p, nullptr);
      if (auto* ai = p->GetComponent<AI>()) ai->SetEnabled(false);
      if (auto* guard = p->GetComponent<DefendAI>()) guard->SetEnabled(false);
      p->autoController = true;
    }
  }
  PlayerController* Caster() { return Enemy(0); }
  PlayerController* Partner() { return Enemy(1); }
  PlayerController* Target() { return Player(0); }
  static float X(PlayerController* p) { return p->gameObject()->transform.position().x; }
  static void Put(PlayerController* p, float x, const char* facing) {
    const Vec3 at = p->gameObject()->transform.position();
    p->gameObject()->transform.SetPosition({x, at.y, 0});
    p->ForceChangeDirection(facing);
  }
  // Counts pieces at the top of the scene. A component under a parent, or a SkillObjectMaregal on
  // a fighter itself, is left out. The total means something only against an earlier count.
  int LoosePieces() {
    int n = 0;
    for (auto* s : scene().FindObjectsOfType<SkillObjectMaregal>())
      n += !s->gameObject()->parent() && !s->gameObject()->GetComponent<PlayerController>();
    for (auto* s : scene().FindObjectsOfType<SkillObject>()) n += !s->gameObject()->parent();
    return n;
  }
};

TEST_F(SerpanthGumraBattle, EachSkillCastByAnOpponentLandsOnThePlayersLeadAndSparesItsPartner) {
  int fighter = -1;
  for (const EnemyCast& c : kCasts) {
    SCOPED_TRACE(c.what);
    // A new battle starts when the fighter changes, so the table keeps a fighter's rows together;
    // between rows of one fighter, health and state are reset below.
    if (c.fighter != fighter) {
      fighter = c.fighter;
      Arena(fighter);
      if (HasFatalFailure()) return;
      ASSERT_EQ(NameOf(Caster()), Roster(fighter));
    }
    for (PlayerController* p : {Caster(), Partner(), Target(), Player(1)}) {
      p->health = p->maxHealth;
      p->ChangeToIdle();
    }
    Seconds(1.2);
    const float reach = Caster()->GetComponent<AI>()->skillViewsLength[c.slot - 1];
    // Facing left from x = 4: the partner halfway, the player's lead at the reach.
    Put(Caster(), 4, "left");
    Put(Partner(), 4 - reach / 2, "left");
    Put(Target(), 4 - reach, "right");
    // Behind the caster, who faces left, so this fighter is out of the line between caster and
    // target.
    Put(Player(1), 7.5f, "left");
    Ticks(2);
    const int before = LoosePieces();
    const float health = Target()->health, partnerHealth = Partner()->health;
    const float partnerX = X(Partner());
    Caster()->skillStatus[c.slot - 1]->canUseSkill = true;
    Caster()->UseSkill(c.slot);
    ASSERT_EQ(Caster()->currentState, S::SKILL);
    bool knocked = false, partnerStunned = false;
    float idleAt = -1, lowest = health;
    // Watches 240 ticks, four seconds, and latches what it sees: a knockdown or stun may be over
    // by the end, and `lowest` keeps the deepest health. idleAt takes the first rest, so i = 47
    // gives 48 / 60 = 0.8 s.
    for (int i = 0; i < 4 * 60; ++i) {
      Ticks(1);
      knocked |= Target()->unGetDamageWhileLying;
      partnerStunned |= Partner()->IsStun();
      lowest = std::min(lowest, Target()->health);
      if (idleAt < 0 && Caster()->currentState == S::IDLE) idleAt = (i + 1) / 60.0f;
    }
    // Needed beside the upper limit: a caster that never rested leaves idleAt at -1, which would
    // pass the next check.
    EXPECT_GE(idleAt, 0);
    EXPECT_LE(idleAt, c.seconds) << "the caster rested late";
    EXPECT_LT(lowest, health) << "the player's lead took nothing";
    // A row without a knockdown demands the loss of health and no more; it does not fail if the
    // target falls.
    if (c.knocksDown) {
      EXPECT_TRUE(knocked) << "not knocked down";
    }
    EXPECT_FLOAT_EQ(Partner()->health, partnerHealth) << "its partner was hurt";
    EXPECT_FALSE(partnerStunned) << "its partner was stunned";
    EXPECT_NEAR(X(Partner()), partnerX, 0.3f) << "its partner was moved";
    EXPECT_FLOAT_EQ(Caster()->health, Caster()->maxHealth) << "it hurt itself";
    Seconds(1);
    EXPECT_EQ(LoosePieces(), before) << "pieces outlived their time";
  }
}

}  // namespace
}  // namespace sl::test
