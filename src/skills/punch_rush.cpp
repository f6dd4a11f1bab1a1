/*
 * Runs the charge from ChangeToMove until RushStep reports an end, then plays the strike clip,
 * whose frame calls Strike. isMoving and currentTimeMoving go to RushStep by reference, so it is
 * RushStep that stops a run and resets its clock.
 */
#include "skills/punch_rush.h"

#include "fighter/player_controller.h"
#include "fighter/skill_helper.h"
#include "platform/animator.h"
#include "skills/rush_step.h"
#include "skills/skill_sounds.h"
#include "skills/util_skill_helper.h"

namespace sl {

void PunchRush::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
  skillHelper = Ref<SkillHelper>(GetComponent<SkillHelper>());
}

PlayerController* PunchRush::Fighter() {
  // A clip may fire before this script's first frame.
  if (!characterController) Start();
  return characterController.get();
}

void PunchRush::ChangeToMove() {
  if (isMoving) return;
  // Called for its lookup alone: it fills skillHelper when Start has not run yet, so the dust
  // still appears.
  Fighter();
  isMoving = true;
  if (SkillHelper* summoner = skillHelper.get()) summoner->SumonDumbObject(DustPiece());
}

void PunchRush::Update() {
  PlayerController* fighter = isMoving ? Fighter() : nullptr;
  // Out of its skill by any means (a hit, a knock-out): the run stops with it.
  if (!fighter || !fighter->IsUsingSkill()) {
    // currentTimeMoving is left as it is: a run cut at 0.4 s with MAX_TIME_MOVING 1 leaves about
    // 0.6 s for the next.
    isMoving = false;
    return;
  }
  const RushOutcome outcome =
      RushStep(*fighter, utilSkillHelper.get(), {isMoving, currentTimeMoving}, moveSpeed, atkLength,
               MAX_TIME_MOVING, {.timeLimit = true, .clamp = false, .lookAhead = true});
  if (outcome == RushOutcome::TimeUp || outcome == RushOutcome::ReachedEnemy)
    if (Animator* a = fighter->animator.get()) a->Play(atk1AnimationName);
}

void PunchRush::Strike() {
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  if (StrikeFirstEnemy(*fighter, utilSkillHelper.get(), atkLength,
                       {atkDamage, true, true, hitXForce, hitYForce}))
    PlaySkillSound(SkillSound::Dap);
}

}  // namespace sl
