/*
 * Runs a fighter forward while isMoving is on and lands blows when CastFinalDashAttack is called.
 * The two are separate: a blow does not need isMoving, but both need the fighter to be using a
 * skill.
 */
#include "skills/catalogue/captain_dash_skill.h"

#include "platform/first_use.h"
#include "skills/rush_step.h"
#include "skills/util_skill_helper.h"
#include "sound/maregal_sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(CaptainDashSkill) {
  using C = CaptainDashSkill;
  b.Field("atkDamage", &C::atkDamage)
      .Field("atkLength", &C::atkLength)
      .Field("moveSpeed", &C::moveSpeed)
      .Field("isMoving", &C::isMoving)
      .Field("MAX_TIME_MOVING", &C::MAX_TIME_MOVING)
      .Field("hitXForce", &C::hitXForce)
      .Field("hitYForce", &C::hitYForce);
  b.Op("CastFinalDashAttack", &C::CastFinalDashAttack);
  b.CheckValues([](const C& c, std::vector<ClassInfo::ValueFault>& out) {
    if (c.atkLength < 0) out.push_back({"atkLength", "must be 0 or more"});
  });
}

void CaptainDashSkill::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
}

void CaptainDashSkill::Update() {
  if (!isMoving) return;
  PlayerController* fighter = characterController.get();
  if (!fighter || !fighter->IsUsingSkill()) {
    // Cleared when the skill is cut short, so the charge does not resume by itself during the
    // fighter's next skill.
    isMoving = false;
    return;
  }
  float unused = 0;
  // The outcome is ignored because nothing follows the step; blows come from CastFinalDashAttack.
  RushStep(*fighter, utilSkillHelper.get(), {isMoving, unused}, moveSpeed, atkLength,
           MAX_TIME_MOVING, {.timeLimit = false, .clamp = true, .lookAhead = false});
}

void CaptainDashSkill::CastFinalDashAttack(int isStrongAtk) {
  PlayerController* fighter = FirstUse(*this, characterController);
  if (!fighter || !fighter->IsUsingSkill()) return;
  // Only 1 counts as strong; 0 or 2 gives a light blow. The result fills both switches of the
  // strike.
  const bool strong = isStrongAtk == 1;
  // The sound depends on a blow having landed, so a miss stays silent.
  if (StrikeFirstEnemy(*fighter, utilSkillHelper.get(), atkLength,
                       {atkDamage, strong, strong, hitXForce, hitYForce}))
    if (MaregalSoundManager* s = MaregalSoundManager::Instance.get()) s->MakeDapSound();
}

}  // namespace sl
