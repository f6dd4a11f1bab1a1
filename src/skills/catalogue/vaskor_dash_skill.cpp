/*
 * ResetState arms the dash with full speed, a zero count and a hold on the fighter. While isMoving
 * is on, each Update passes that state to DashThroughStep, until the hold is over or the fighter
 * is no longer using a skill. ResetState has to run before each new dash, or the count and the
 * last-hit flag of the previous one carry over.
 */
#include "skills/catalogue/vaskor_dash_skill.h"

#include "fighter/player_controller.h"
#include "platform/first_use.h"
#include "skills/dash_through.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(VaskorDashSkill) {
  using V = VaskorDashSkill;
  b.Field("moveSpeed", &V::moveSpeed);
  b.Field("atkLength", &V::atkLength);
  b.Field("atkDamage", &V::atkDamage);
  b.Field("isMoving", &V::isMoving);
  b.Field("maxTimeCastAtk", &V::maxTimeCastAtk);
  b.Field("currentTimeCastAtk", &V::currentTimeCastAtk);
  b.Field("maxMoveSpeed", &V::maxMoveSpeed);
  b.Field("minMoveSpeed", &V::minMoveSpeed);
  b.Field("hasAttackLastHit", &V::hasAttackLastHit);
  b.Op("ResetState", &V::ResetState);
  b.CheckValues([](const V& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
  });
}

void VaskorDashSkill::Start() {
  playerController = Ref<PlayerController>(GetComponent<PlayerController>());
  skillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
}

PlayerController* VaskorDashSkill::Fighter() { return FirstUse(*this, playerController); }

void VaskorDashSkill::ResetState() {
  moveSpeed = maxMoveSpeed;
  currentTimeCastAtk = 0;
  hasAttackLastHit = false;
  if (PlayerController* f = Fighter()) hold_.Begin(*f);
}

void VaskorDashSkill::Update() {
  // Stunned or knocked out of the skill: the dash stops where it is.
  if (hold_.LetGoOnceOver()) isMoving = false;
  if (!isMoving) return;
  PlayerController* fighter = Fighter();
  if (!fighter || !fighter->IsUsingSkill()) {
    isMoving = false;
    return;
  }
  // The shared step works on a float count while this field is an int, so the count travels
  // through a local and is written back afterwards. A count of 4 goes in as 4.0; 5.0 comes back as
  // 5, and a fraction such as 5.5 would be cut to 5.
  float frames = static_cast<float>(currentTimeCastAtk);
  DashThroughStep(*fighter, skillHelper.get(),
                  {moveSpeed, frames, hasAttackLastHit, maxMoveSpeed, minMoveSpeed, atkLength,
                   atkDamage, static_cast<float>(maxTimeCastAtk)});
  currentTimeCastAtk = static_cast<int>(frames);
}

void VaskorDashSkill::OnDisable() {
  hold_.LetGoAsHolderLeaves();
  isMoving = false;
}

}  // namespace sl
