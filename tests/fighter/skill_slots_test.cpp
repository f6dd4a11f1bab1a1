// Skill slots: recovery from the first frame, charging and training speed-ups, the test
// mode, the player's button overlays, slow motion, and the pieces the skill helper places.
#include <cmath>

#include "controls_fixture.h"
#include "skills/skill_object_maregal.h"

namespace sl::test {
namespace {

// Drives fighters through fixed 60-per-second ticks and checks how skill slots recover, start a
// skill and show on the player's buttons, then how the skill helper slows time and places pieces.
// UseSkill takes a slot number from 1, while skillStatus is indexed from 0, so UseSkill(2) works
// on skillStatus[1]. Slots start out recovering, so a test that needs a ready one first lets 150
// ticks pass, more than the 2 s (120 ticks) a default slot takes, or turns on the test mode.
// Template, training mode and shortened cooldowns are set before the fighter's first tick, because
// recovery starts from them.
class SkillSlotTest : public ControlsStage {
 protected:
  // Ticks from now until slot 1 is ready, at most limit.
  int TicksUntilReady(PlayerController* p, int limit = 400) {
    int t = 0;
    // The limit turns a slot that never recovers into a failed expectation in the caller instead
    // of an endless loop.
    while (!p->skillStatus[0]->canUseSkill && t < limit) {
      engine.Tick();
      ++t;
    }
    return t;
  }
};

TEST_F(SkillSlotTest, NoSkillIsReadyAtCreationAndEachRecoversItsCooldown) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  p->skillStatus[1]->MAX_COOLDOWN = 1;
  engine.Tick();
  for (auto& slot : p->skillStatus) EXPECT_FALSE(slot->canUseSkill);
  EXPECT_GT(p->skillStatus[0]->cooldown, 1.9f);
  // 59 ticks in all, just under the 1 s of the second slot; the next 3 pass it, and the last 61
  // bring the total to 123, past the 120 that the first slot needs.
  engine.RunTicks(58);
  EXPECT_FALSE(p->skillStatus[1]->canUseSkill);
  engine.RunTicks(3);
  EXPECT_TRUE(p->skillStatus[1]->canUseSkill);
  EXPECT_FLOAT_EQ(p->skillStatus[1]->cooldown, 0);
  EXPECT_FALSE(p->skillStatus[0]->canUseSkill);
  engine.RunTicks(61);
  EXPECT_TRUE(p->skillStatus[0]->canUseSkill);
}

TEST_F(SkillSlotTest, ChargingAndTrainingSpeedUpRecovery) {
  struct Case {
    const char* name;
    bool training;
    bool charging;
    int ticks;  // from a fresh use of a 2 s slot with fastChargeSpeed 2
  };
  // Training alone changes nothing, since the speed counts only while charging: 2 s at speed 2 is
  // 60 ticks, and at the training speed of 10 it is 12.
  for (Case c :
       {Case{"standing", false, false, 120}, Case{"charging", false, true, 60},
        Case{"training, standing", true, false, 120}, Case{"training, charging", true, true, 12}}) {
    SCOPED_TRACE(c.name);
    spawner->isTrainingMode = c.training;
    PlayerController* p = Spawn(Side::PLAYER, 0);
    Settle(1);
    EXPECT_FLOAT_EQ(p->skillStatus[0]->fastChargeSpeed, c.training ? 10 : 2);
    p->skillStatus[0]->UseSkill();
    if (c.charging) p->ChangeToCharge();
    EXPECT_NEAR(TicksUntilReady(p), c.ticks, 1);
    Destroy(p->gameObject());
    engine.Tick();
  }
}

TEST_F(SkillSlotTest, UseSkillStartsTheClipAndRefusesRecoveringSlotsUnlessTesting) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  Settle();
  p->UseSkill(1);
  EXPECT_EQ(p->currentState, State::IDLE);  // still recovering
  spawner->isTestSkillMode = true;
  p->UseSkill(1);
  EXPECT_EQ(p->currentState, State::SKILL);
  EXPECT_EQ(Anim(p), "Skill1");
  EXPECT_FLOAT_EQ(p->skillStatus[0]->cooldown, 2);  // restarted
  EXPECT_FLOAT_EQ(p->currentAtkDamage, 20);
  engine.RunTicks(60);
  EXPECT_EQ(p->currentState, State::IDLE);  // the clip ends in ReturnIdleAfterUseSkill
}

TEST_F(SkillSlotTest, OverlaysFollowOnlyTheLeadFighter) {
  AddControls();
  PlayerController* p = Spawn(Side::PLAYER, 0);
  PlayerController* mate = Spawn(Side::PLAYER, 1);
  mate->autoController = true;
  PlayerController* foe = Spawn(Side::ENEMY, 3, true);
  mate->skillStatus[1]->MAX_COOLDOWN = 0.5f;
  foe->skillStatus[2]->MAX_COOLDOWN = 0.5f;
  // The fill is a share of the full cooldown, so a zero cooldown risks 0 / 0; the overlay has to
  // read 0, not NaN.
  p->skillStatus[0]->MAX_COOLDOWN = 0;  // a slot with no cooldown at all
  engine.Tick();
  input->player = Ref<PlayerController>(p);  // the lead fighter, as the spawner makes it
  Settle(150);
  for (int slot : {1, 2, 3}) EXPECT_FLOAT_EQ(Overlay(slot)->fillAmount, 0) << slot;
  for (int slot : {1, 2, 3}) EXPECT_EQ(Seconds(slot), "") << slot;
  EXPECT_FALSE(std::isnan(Overlay(1)->fillAmount));

  // The mate uses slot 2 and the opponent slot 3, so a leak from either would show on an overlay
  // that is now at 0.
  for (PlayerController* other : {mate, foe}) {
    other->UseSkill(other == mate ? 2 : 3);
    engine.Tick();
  }
  EXPECT_FLOAT_EQ(Overlay(2)->fillAmount, 0);
  EXPECT_FLOAT_EQ(Overlay(3)->fillAmount, 0);
  EXPECT_EQ(Seconds(3), "");

  // The overlay drains and the seconds left count down, rounded up.
  p->UseSkill(2);
  // The fill is full as soon as the skill is used, before a tick has run. After 60 of the 120
  // ticks it is 0.5, and after 90 it is 0.25 with half a second left, which rounds up to "1".
  EXPECT_FLOAT_EQ(Overlay(2)->fillAmount, 1);
  engine.Tick();
  EXPECT_EQ(Seconds(2), "2");
  engine.RunTicks(59);
  EXPECT_NEAR(Overlay(2)->fillAmount, 0.5f, 0.01f);
  engine.RunTicks(30);
  EXPECT_NEAR(Overlay(2)->fillAmount, 0.25f, 0.01f);
  EXPECT_EQ(Seconds(2), "1");
  engine.RunTicks(31);
  EXPECT_FLOAT_EQ(Overlay(2)->fillAmount, 0);
  EXPECT_FLOAT_EQ(Overlay(3)->fillAmount, 0);
  EXPECT_EQ(Seconds(2), "");

  // Steered by the computer (autoplay, pictures), the lead fighter's slots still count down.
  p->autoController = true;
  // Starts the cooldown on the slot itself, without playing a clip. Two ticks later 118 of 120
  // remain, about 0.98.
  p->skillStatus[2]->UseSkill();
  engine.RunTicks(2);
  EXPECT_GT(Overlay(3)->fillAmount, 0.9f);
  EXPECT_NE(Seconds(3), "");
}

TEST_F(SkillSlotTest, AMissingSlotIsRefusedWithoutTouchingTheOverlays) {
  AddControls();
  PlayerController* p = Spawn(Side::PLAYER, 0);
  p->skillStatus.pop_back();  // a fighter with two skills
  Settle(150);
  // With the test mode on, recovery can't be the reason for the refusal; only the missing slot
  // can.
  spawner->isTestSkillMode = true;
  // A value that no slot would leave here by itself. No tick runs before the check, so a change
  // could come only from UseSkill.
  Overlay(3)->SetFillAmount(0.3f);
  p->UseSkill(3);
  EXPECT_EQ(p->currentState, State::IDLE);
  EXPECT_FLOAT_EQ(Overlay(3)->fillAmount, 0.3f);
}

TEST_F(SkillSlotTest, SlowMotionSlowsRecoveryUntilAKnockDown) {
  PlayerController* p = Spawn(Side::PLAYER, 0);
  PlayerController* foe = Spawn(Side::ENEMY, 1, true);
  Settle(1);
  p->skillHelper->SlowTimeScale();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  engine.RunTicks(60);
  // One tick at full speed, then 60 ticks at a fifth of it, which recover 0.2 s instead of 1 s.
  EXPECT_NEAR(p->skillStatus[0]->cooldown, 2 - 1.0f / 60 - 0.2f, 1e-3);
  // The time scale is shared, so knocking down a fighter other than the one who slowed it also
  // restores it.
  foe->GetStrongAttack(5);  // any knock-down brings time back
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  p->skillHelper->SlowTimeScale();
  p->skillHelper->NormalTimeScale();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(SkillSlotTest, SkillHelperPlacesPiecesAndGivesCopiesTheCastersSide) {
  GameObject* bolt = engine.templates().CreateObject("Bolt");
  bolt->AddComponent<SkillObjectMaregal>();  // PLAYER in the template
  GameObject* puff = engine.templates().CreateObject("Puff");
  auto* helper = tmpl->GetComponent<SkillHelper>();
  GameObject* anchor = tmpl->AddChild("Hand");
  anchor->transform.SetLocalPosition({0.5f, 0.2f, 0});
  GameObject* shield = tmpl->AddChild("Shield");
  shield->SetActive(false);
  helper->objects = {Ref<GameObject>(bolt), Ref<GameObject>(shield), Ref<GameObject>(puff)};
  // The two lists run in parallel: the piece at an index appears at the anchor with the same
  // index.
  helper->transforms = {Ref<GameObject>(anchor), Ref<GameObject>(anchor), Ref<GameObject>(anchor)};
  helper->dustEffect = Ref<GameObject>(puff);
  helper->dustTransform = Ref<GameObject>(anchor);

  PlayerController* foe = Spawn(Side::ENEMY, 2, true);
  Settle(1);
  SkillHelper* h = foe->skillHelper.get();
  h->SumonDestroyableObject(0);
  h->SumonObject(1);
  h->SumonDumbObject(2);
  h->SumonDustEffect();
  // Just outside the three entries on either side. Both calls must do nothing, which the piece
  // counts below confirm.
  for (int bad : {-1, 3}) {
    h->SumonObject(bad);
    h->SumonDestroyableObject(bad);
  }

  int bolts = 0, puffs = 0;
  for (auto& root : engine.activeScene().roots()) {
    if (root->name == "Bolt") {
      ++bolts;
      EXPECT_EQ(root->GetComponent<SkillObjectMaregal>()->skillType, Side::ENEMY);
      // The fighter stands at 2 and faces left, so the hand's 0.5 offset is subtracted.
      EXPECT_NEAR(root->transform.position().x, 1.5f, 1e-4);  // the hand mirrors with facing
      EXPECT_EQ(root->transform.eulerAngles().y, 180);
    }
    if (root->name == "Puff") ++puffs;
  }
  // Also proves that the checks inside the loop ran. The two puffs are one from SumonDumbObject
  // and one from the dust effect.
  EXPECT_EQ(bolts, 1);
  EXPECT_EQ(puffs, 2);
  // The shield is the fighter's own child, so it is switched on and moved to the hand rather than
  // copied.
  GameObject* liveShield = foe->gameObject()->FindChild("Shield");
  EXPECT_TRUE(liveShield->activeSelf());
  EXPECT_NEAR(liveShield->transform.position().x, 1.5f, 1e-4);
  // The side is written to the copy alone; a changed template would pass the wrong side to later
  // casters.
  EXPECT_EQ(bolt->GetComponent<SkillObjectMaregal>()->skillType, Side::PLAYER);
}

}  // namespace
}  // namespace sl::test
