#include "skills/catalogue/vulpex_fast_atk.h"

#include "fighter/player_controller.h"
#include "fighter/skill_helper.h"
#include "platform/animator.h"
#include "skills/rush_step.h"
#include "skills/skill_sounds.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(VulpexFastAtk) {
  using V = VulpexFastAtk;
  b.Field("atkDamage", &V::atkDamage);
  b.Field("atkLength", &V::atkLength);
  b.Field("moveSpeed", &V::moveSpeed);
  b.Field("isMoving", &V::isMoving);
  b.Field("MAX_TIME_MOVING", &V::MAX_TIME_MOVING);
  b.Field("currentTimeMoving", &V::currentTimeMoving);
  b.Field("hitXForce", &V::hitXForce);
  b.Field("hitYForce", &V::hitYForce);
  b.Field("atk1AnimationName", &V::atk1AnimationName);
  b.Op("ChangeToMove", &V::ChangeToMove);
  b.Op("CastAtkVulpex", &V::CastAtkVulpex);
  b.CheckValues([](const V& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
  });
}

void VulpexFastAtk::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
  skillHelper = Ref<SkillHelper>(GetComponent<SkillHelper>());
}

PlayerController* VulpexFastAtk::Fighter() {
  // A clip may fire before this script's first frame.
  if (!characterController) Start();
  return characterController.get();
}

void VulpexFastAtk::ChangeToMove() {
  if (isMoving) return;
  Fighter();
  isMoving = true;
  if (SkillHelper* summoner = skillHelper.get()) summoner->SumonDumbObject(0);
}

void VulpexFastAtk::Update() {
  PlayerController* fighter = isMoving ? Fighter() : nullptr;
  // Out of its skill by any means (a hit, a knock-out): the run stops with it.
  if (!fighter || !fighter->IsUsingSkill()) {
    isMoving = false;
    return;
  }
  const RushOutcome outcome =
      RushStep(*fighter, utilSkillHelper.get(), {isMoving, currentTimeMoving}, moveSpeed, atkLength,
               MAX_TIME_MOVING, {.timeLimit = true, .clamp = false, .lookAhead = true});
  if (outcome == RushOutcome::TimeUp || outcome == RushOutcome::ReachedEnemy)
    if (Animator* a = fighter->animator.get()) a->Play(atk1AnimationName);
}

void VulpexFastAtk::CastAtkVulpex() {
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  if (StrikeFirstEnemy(*fighter, utilSkillHelper.get(), atkLength,
                       {atkDamage, true, true, hitXForce, hitYForce}))
    PlaySkillSound(SkillSound::Dap);
}

}  // namespace sl
