// A fighter never hangs in the air: whatever replaces a jump attack, and whatever ends or
// interrupts a skill that froze the fighter in the air, the body falls and the fighter lands.
#include <functional>

#include "fighter/player_defend_detector.h"
#include "skill_helper_fixture.h"
#include "skills/catalogue/brennic_lien_hoa.h"
#include "skills/catalogue/corvel_lion_combo.h"
#include "skills/catalogue/duvant_skill_helper.h"
#include "skills/jump_helper.h"
#include "skills/util_skill_helper.h"

namespace sl::test {
namespace {

// Freezes a fighter in the air in one of several ways, interrupts it, waits a second and checks
// that its body is dynamic again and back at ground height. The fixture puts the skill helpers and
// a dodge detector on the template and offers three freezes: a jump attack and a skill freeze,
// which make the body static, and a hop, which makes it kinematic. The last two tests turn to a
// freeze that belongs to another fighter: it must survive the victim's own stun, but end when its
// holder is removed.
class NoHangTest : public SkillHelperStage {
 public:
  void SetUp() override {
    SkillHelperStage::SetUp();
    tmpl->AddComponent<UtilSkillHelper>();
    tmpl->AddComponent<JumpHelper>()->yForce = 600;
    tmpl->AddComponent<DuvantSkillHelper>()->deltaY = 2;
    auto* dodge = tmpl->AddComponent<PlayerDefendDetector>();
    dodge->defendSkillName = "Dodge";
    dodge->percentUseSpecial = 2;  // every detection dodges
    dodge->rayLength = 3;
  }

  // An opponent's skill object in front of the fighter: its detector dodges.
  void ThrowEnemySkillAt(PlayerController* p) {
    // The tag marks the shot as the enemy side's skill, and one unit to the right puts it within
    // the detector's ray of 3 for a fighter that faces right. As a trigger it does not push the
    // fighter, so a fall comes from the dodge and not from a collision.
    GameObject* shot = engine.CreateObject("Shot");
    shot->tag = "SkillEnemy";
    shot->transform.SetPosition(Where(p) + Vec3{1, 0, 0});
    auto* box = shot->AddComponent<BoxCollider2D>();
    box->size = {0.3f, 0.3f};
    box->isTrigger = true;
  }

  void InJumpAttack(PlayerController* p) {
    p->Jump();
    // 12 ticks, a fifth of a second, let the jump gain height first; an attack pressed on the
    // ground would not be a jump attack.
    engine.RunTicks(12);
    p->Attack();
    ASSERT_EQ(Anim(p), "JumpAttack");
    ASSERT_EQ(Body(p), RigidbodyType2D::Static);
  }

  void FrozenInSkillInTheAir(PlayerController* p) {
    StartSkill(p);
    p->GetComponent<JumpHelper>()->JumpSkill();
    engine.RunTicks(12);
    // The jump's force has lifted the fighter for 12 ticks; making the body static now stops it in
    // mid-air while the skill is still on.
    p->GetComponent<UtilSkillHelper>()->ChangeToStaticBody();
    ASSERT_EQ(Body(p), RigidbodyType2D::Static);
  }

  void HoppedUpInSkill(PlayerController* p) {
    StartSkill(p);
    p->GetComponent<DuvantSkillHelper>()->JumpToPosition();
    engine.RunTicks(5);
    // Kinematic, unlike the static body of the other two freezes, so the release has to deal with
    // both body types.
    ASSERT_EQ(Body(p), RigidbodyType2D::Kinematic);
  }
};

TEST_F(NoHangTest, EveryInterruptionLetsTheFighterFallAndLand) {
  using Step = std::function<void(NoHangTest&, PlayerController*)>;
  const Step jumpAttack = [](NoHangTest& t, PlayerController* p) { t.InJumpAttack(p); };
  const Step skillFreeze = [](NoHangTest& t, PlayerController* p) { t.FrozenInSkillInTheAir(p); };
  const Step hop = [](NoHangTest& t, PlayerController* p) { t.HoppedUpInSkill(p); };
  struct Case {
    const char* name;
    // Points to one of the three steps above, which several rows share; they are locals declared
    // before the table and so outlive it.
    const Step* freeze;
    Step interrupt;
  };
  const Case cases[] = {
      {"jump attack runs its clip", &jumpAttack, [](NoHangTest&, PlayerController*) {}},
      {"jump attack, light hit", &jumpAttack,
       [](NoHangTest&, PlayerController* p) { p->GetLightAttack(1); }},
      {"jump attack, strong hit", &jumpAttack,
       [](NoHangTest&, PlayerController* p) { p->GetStrongAttack(1); }},
      {"jump attack, timed stun", &jumpAttack,
       [](NoHangTest&, PlayerController* p) { p->GetStunForTime(5); }},
      {"jump attack, permanent stun", &jumpAttack,
       [](NoHangTest&, PlayerController* p) { p->GetStunForever(1); }},
      {"jump attack, special hit", &jumpAttack,
       [](NoHangTest&, PlayerController* p) { p->GetSpecialHit(1, 0, 0); }},
      {"jump attack, dodge roll", &jumpAttack,
       [](NoHangTest& t, PlayerController* p) { t.ThrowEnemySkillAt(p); }},
      {"skill freeze, the skill ends", &skillFreeze,
       [](NoHangTest&, PlayerController* p) { p->StartRoutine("ReturnIdleAfterUseSkill"); }},
      {"skill freeze, strong hit", &skillFreeze,
       [](NoHangTest&, PlayerController* p) { p->GetStrongAttack(1, 50, 50); }},
      {"skill freeze, timed stun", &skillFreeze,
       [](NoHangTest&, PlayerController* p) { p->GetStunForTime(5); }},
      {"skill freeze, permanent stun", &skillFreeze,
       [](NoHangTest&, PlayerController* p) { p->GetStunForever(1); }},
      {"skill freeze, special hit", &skillFreeze,
       [](NoHangTest&, PlayerController* p) { p->GetSpecialHit(1, 0, 100); }},
      {"hop, the skill ends", &hop,
       [](NoHangTest&, PlayerController* p) { p->StartRoutine("ReturnIdleAfterUseSkill"); }},
      {"hop, timed stun", &hop, [](NoHangTest&, PlayerController* p) { p->GetStunForTime(5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController* p = Spawn(Side::PLAYER, 0);
    Settle();
    // Taken once the fighter has settled and before the freeze, as the height it has to come back
    // to.
    const float groundY = Where(p).y;
    (*c.freeze)(*this, p);
    // A failed ASSERT inside a freeze helper leaves only that helper, so the test itself has to
    // stop here.
    if (HasFatalFailure()) return;
    // Without this height the landing check below could pass for a fighter that had never left the
    // ground.
    ASSERT_GT(Where(p).y, groundY + 0.5f) << "frozen in the air";
    c.interrupt(*this, p);
    // One second, while the timed stuns last 5: the fighter has to fall during the stun, not once
    // it is over.
    engine.RunTicks(60);
    EXPECT_EQ(Body(p), RigidbodyType2D::Dynamic);
    EXPECT_FALSE(p->isJumping);
    EXPECT_NEAR(Where(p).y, groundY, 0.05f) << "still in the air a second later";
    Remove(p);
  }
}

TEST_F(NoHangTest, AHolderFreezeIsTheHoldersToEnd) {
  PlayerController* p = Spawn(Side::ENEMY, 0);
  Settle();
  InJumpAttack(p);
  p->ChangeToStaticBody();  // caught by another fighter's skill
  // The same stun lets a fighter fall from its own jump attack in the table above; here the freeze
  // was set from outside, so the body must stay static.
  p->GetStunForever(0);
  engine.RunTicks(60);
  EXPECT_EQ(Body(p), RigidbodyType2D::Static);
  // The holder's release: from here the fighter has a second to fall and end its jump.
  p->ChangeToDynamicBody();
  engine.RunTicks(60);
  EXPECT_FALSE(p->isJumping);
}

// A fighter kicked up and held there by another's skill falls and lands when the holder is
// taken off the stage mid-hold (a survival replacement, the match's end); the first row keeps
// the holder, which holds on.
TEST_F(NoHangTest, AFighterHeldInTheAirFallsOnceItsHolderIsTakenOffTheStage) {
  using Hold = void (*)(PlayerController*);
  struct Case {
    const char* name;
    Hold hold;
    bool removed;
  };
  const Hold lotus = [](PlayerController* p) {
    // Added to this one fighter and not to the template, as each row needs a different skill on
    // its holder.
    auto* s = p->gameObject()->AddComponent<BrennicLienHoa>();
    s->maxTeleportRange = 0;  // the kick from where he stands
    s->atkLength = 3;
    s->firstKickForce = 500;
    s->firstKickDamage = 1;
    s->delayToFinish = 0.3f;
    s->fallingDownSpeed = 1;
    s->Teleport();
    s->CastFirstKick();
  };
  const Hold lion = [](PlayerController* p) {
    auto* s = p->gameObject()->AddComponent<CorvelLionCombo>();
    // With no teleport range the holder kicks from -2, and a kick length of 3 reaches the victim
    // at 0.
    s->maxTeleportPoint = 0;
    s->kickLength = 3;
    s->firstKickForce = 500;
    s->kickDamage = 1;
    s->delayToFinish = 0.3f;
    s->FirstKick();
    s->CastFirstKick();
  };
  const Case cases[] = {
      {"lotus drop, holder there", lotus, false},
      {"lotus drop, holder removed", lotus, true},
      {"lion combo, holder removed", lion, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController* holder = Spawn(Side::PLAYER, -2);
    PlayerController* victim = Spawn(Side::ENEMY, 0, true);
    Settle();
    const float groundY = Where(victim).y;
    StartSkill(holder);
    if (HasFatalFailure()) return;
    c.hold(holder);
    // 20 ticks are 0.33 s, just past the 0.3 s delay, so the removal below falls inside the hold
    // and not before it.
    engine.RunTicks(20);  // the hold takes it after 0.3 s, up in the air
    ASSERT_EQ(Body(victim), RigidbodyType2D::Static);
    ASSERT_GT(Where(victim).y, groundY + 0.3f) << "held in the air";
    if (c.removed) Remove(holder);
    engine.RunTicks(60);
    if (c.removed) {
      EXPECT_EQ(Body(victim), RigidbodyType2D::Dynamic);
      EXPECT_NEAR(Where(victim).y, groundY, 0.05f) << "still in the air a second later";
    } else {
      // The control row: with the holder still there the victim hangs on after the same second,
      // which shows that in the other rows the removal is what frees it.
      EXPECT_EQ(Body(victim), RigidbodyType2D::Static) << "the hold is the holder's";
      Remove(holder);
    }
    Remove(victim);
  }
}

}  // namespace
}  // namespace sl::test
