/*
 * Drives a rush from its start to its blow. BeginRun switches isMoving on, Update lends the run's
 * state to RushStep by reference each frame and calls RunEnded on time-up or contact, and
 * StrikeFirst deals the blow when the skill asks for it. Derived skills shape the run through the
 * dust and clip methods.
 */
#include "skills/rush_strike.h"

#include "fighter/player_controller.h"
#include "fighter/skill_helper.h"
#include "platform/animator.h"
#include "platform/first_use.h"
#include "skills/util_skill_helper.h"

namespace sl {

void RushStrike::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
  skillHelper = Ref<SkillHelper>(GetComponent<SkillHelper>());
}

PlayerController* RushStrike::Fighter() { return FirstUse(*this, characterController); }

void RushStrike::BeginRun() {
  // A repeated call during a run must not raise the dust or restart the clip.
  if (isMoving) return;
  Fighter();
  isMoving = true;
  if (const int piece = DustPiece(); piece >= 0)
    if (SkillHelper* summoner = skillHelper.get()) summoner->SumonDumbObject(piece);
  if (const std::string* clip = RunClip()) PlayClip(*clip);
}

void RushStrike::Update() {
  PlayerController* fighter = isMoving ? Fighter() : nullptr;
  if (!fighter || !fighter->IsUsingSkill()) {
    // currentTimeMoving is left alone here: a run cut off after 0.4 of 1 second leaves 0.6 for the
    // next one.
    isMoving = false;
    return;
  }
  const RushOutcome outcome = RushStep(
      *fighter, utilSkillHelper.get(), {isMoving, currentTimeMoving}, moveSpeed, atkLength,
      MAX_TIME_MOVING, {.timeLimit = true, .clamp = style_.keepToStage, .lookAhead = true});
  if (outcome == RushOutcome::TimeUp || outcome == RushOutcome::ReachedEnemy)
    RunEnded(*fighter, outcome);
}

void RushStrike::RunEnded(PlayerController&, RushOutcome) {
  // A skill that gives no end clip simply stops running.
  if (const std::string* clip = EndClip()) PlayClip(*clip);
}

void RushStrike::PlayClip(const std::string& clip) {
  if (Animator* a = GetComponent<Animator>()) a->Play(clip);
}

bool RushStrike::StrikeFirst(bool strong) {
  PlayerController* fighter = Fighter();
  if (!fighter) return false;
  return StrikeFirstEnemy(*fighter, utilSkillHelper.get(), atkLength,
                          {atkDamage, strong, strong, hitXForce, hitYForce});
}

}  // namespace sl
