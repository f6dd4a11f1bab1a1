#include "skills/catalogue/brennic_fast_atk_skill.h"

#include "fighter/player_controller.h"
#include "fighter/skill_helper.h"
#include "platform/animator.h"
#include "skills/rush_step.h"
#include "skills/skill_sounds.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(BrennicFastAtkSkill) {
  using B = BrennicFastAtkSkill;
  b.Field("atkDamage", &B::atkDamage);
  b.Field("atkLength", &B::atkLength);
  b.Field("moveSpeed", &B::moveSpeed);
  b.Field("isMoving", &B::isMoving);
  b.Field("atk1AnimationName", &B::atk1AnimationName);
  b.Field("MAX_TIME_MOVING", &B::MAX_TIME_MOVING);
  b.Field("currentTimeMoving", &B::currentTimeMoving);
  b.Field("hitXForce", &B::hitXForce);
  b.Field("hitYForce", &B::hitYForce);
  b.Op("ChangeToMove", &B::ChangeToMove);
  b.Op("CastAtk1", &B::CastAtk1);
  b.CheckValues([](const B& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
  });
}

void BrennicFastAtkSkill::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
  skillHelper = Ref<SkillHelper>(GetComponent<SkillHelper>());
}

PlayerController* BrennicFastAtkSkill::Fighter() {
  // A clip may fire before this script's first frame.
  if (!characterController) Start();
  return characterController.get();
}

void BrennicFastAtkSkill::ChangeToMove() {
  if (isMoving) return;
  Fighter();
  isMoving = true;
  if (SkillHelper* summoner = skillHelper.get()) summoner->SumonDumbObject(2);
}

void BrennicFastAtkSkill::Update() {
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

void BrennicFastAtkSkill::CastAtk1() {
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  if (StrikeFirstEnemy(*fighter, utilSkillHelper.get(), atkLength,
                       {atkDamage, true, true, hitXForce, hitYForce}))
    PlaySkillSound(SkillSound::Dap);
}

}  // namespace sl
