/*
 * Carries a rush from ChangeToMove to the attack clip. Update hands isMoving and currentTimeMoving
 * to RushStep by reference and plays the attack on the two outcomes that call for it; the clip's
 * frames then call CastRushAttack, which looks for an enemy afresh, so a target that has left the
 * reach by then is not hit.
 */
#include "skills/rush_attack.h"

#include "fighter/player_controller.h"
#include "fighter/skill_helper.h"
#include "platform/animator.h"
#include "skills/rush_step.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(RushAttack) {
  using R = RushAttack;
  b.Field("atkDamage", &R::atkDamage);
  b.Field("atkLength", &R::atkLength);
  b.Field("moveSpeed", &R::moveSpeed);
  b.Field("isMoving", &R::isMoving);
  b.Field("atkStateName", &R::atkStateName);
  b.Field("MAX_TIME_MOVING", &R::MAX_TIME_MOVING);
  b.Field("currentTimeMoving", &R::currentTimeMoving);
  b.Field("hitXForce", &R::hitXForce);
  b.Field("hitYForce", &R::hitYForce);
  b.OpNone("ChangeToMove", [](R& r) { r.ChangeToMove(); });
  b.OpInt("CastRushAttack", [](R& r, int strong) { r.CastRushAttack(strong); });
  b.CheckValues([](const R& r, std::vector<ClassInfo::ValueFault>& out) {
    if (r.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
  });
}

void RushAttack::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
  skillHelper = Ref<SkillHelper>(GetComponent<SkillHelper>());
}

PlayerController* RushAttack::Fighter() {
  // A clip may fire before this script's first frame.
  if (!characterController) Start();
  return characterController.get();
}

void RushAttack::ChangeToMove() {
  if (isMoving) return;
  // The result is dropped on purpose: the call fills skillHelper if Start has not run yet.
  Fighter();
  isMoving = true;
  if (SkillHelper* summoner = skillHelper.get()) summoner->SumonDumbObject(0);
}

void RushAttack::Update() {
  PlayerController* fighter = isMoving ? Fighter() : nullptr;
  if (!fighter) {
    isMoving = false;
    return;
  }
  // No rules are passed, so the defaults hold: time limit, stage clamp and look-ahead are all on.
  const RushOutcome outcome =
      RushStep(*fighter, utilSkillHelper.get(), {isMoving, currentTimeMoving}, moveSpeed, atkLength,
               MAX_TIME_MOVING);
  if (outcome == RushOutcome::TimeUp || outcome == RushOutcome::ReachedEnemy) PlayAttack();
}

// Reads characterController without the lookup in Fighter(); Update has already made it by this
// point.
void RushAttack::PlayAttack() {
  PlayerController* fighter = characterController.get();
  if (Animator* a = fighter ? fighter->animator.get() : nullptr) a->Play(atkStateName);
}

void RushAttack::CastRushAttack(int isStrongAtk) {
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  // One flag fills both switches of the blow, so a clip cannot ask for one without the other.
  const bool strong = isStrongAtk == 1;
  StrikeFirstEnemy(*fighter, utilSkillHelper.get(), atkLength,
                   {atkDamage, strong, strong, hitXForce, hitYForce});
}

}  // namespace sl
