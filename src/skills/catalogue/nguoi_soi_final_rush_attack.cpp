/*
 * Runs a fighter forward while isMoving is on, then hands over to an attack state. Update leaves
 * the step itself to RushStep and only reacts to the outcome it returns. The damage is separate:
 * CastNguoiSoiRushAttack is an operation of its own, which strikes the first enemy within
 * atkLength and clears the run's clock.
 */
#include "skills/catalogue/nguoi_soi_final_rush_attack.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "skills/rush_step.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(NguoiSoiFinalRushAttack) {
  using N = NguoiSoiFinalRushAttack;
  b.Field("atkDamage", &N::atkDamage)
      .Field("atkLength", &N::atkLength)
      .Field("moveSpeed", &N::moveSpeed)
      .Field("isMoving", &N::isMoving)
      .Field("MAX_TIME_MOVING", &N::MAX_TIME_MOVING)
      .Field("currentTimeMoving", &N::currentTimeMoving)
      .Field("hitXForce", &N::hitXForce)
      .Field("hitYForce", &N::hitYForce)
      .Field("atkStateName", &N::atkStateName);
  b.Op("CastNguoiSoiRushAttack", &N::CastNguoiSoiRushAttack);
  b.CheckValues([](const N& n, std::vector<ClassInfo::ValueFault>& out) {
    if (n.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
  });
}

void NguoiSoiFinalRushAttack::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
}

PlayerController* NguoiSoiFinalRushAttack::Fighter() {
  // A clip may fire before this script's first frame.
  if (!characterController) Start();
  return characterController.get();
}

void NguoiSoiFinalRushAttack::Update() {
  // The fighter is looked up only during a run; when idle the null pointer takes the same early
  // exit as a missing fighter.
  PlayerController* fighter = isMoving ? Fighter() : nullptr;
  // Out of its skill by any means (a hit, a knock-out): the run stops with it.
  if (!fighter || !fighter->IsUsingSkill()) {
    isMoving = false;
    return;
  }
  const RushOutcome outcome =
      RushStep(*fighter, utilSkillHelper.get(), {isMoving, currentTimeMoving}, moveSpeed, atkLength,
               MAX_TIME_MOVING, {.timeLimit = true, .clamp = true, .lookAhead = true});
  // Only these two outcomes start the attack state; after any other the current animation plays
  // on.
  if (outcome == RushOutcome::TimeUp || outcome == RushOutcome::ReachedEnemy)
    if (Animator* a = fighter->animator.get()) a->Play(atkStateName);
}

void NguoiSoiFinalRushAttack::CastNguoiSoiRushAttack(int isStrongAtk) {
  // Cleared ahead of the guards, so the elapsed run time goes back to 0 even when the strike
  // itself is refused.
  currentTimeMoving = 0;
  PlayerController* fighter = Fighter();
  if (!fighter || !fighter->IsUsingSkill()) return;
  // Only exactly 1 is strong; 0 or 2 gives a light blow. The same flag is passed twice, so
  // strength and knock-back go together.
  const bool strong = isStrongAtk == 1;
  StrikeFirstEnemy(*fighter, utilSkillHelper.get(), atkLength,
                   {atkDamage, strong, strong, hitXForce, hitYForce});
}

}  // namespace sl
