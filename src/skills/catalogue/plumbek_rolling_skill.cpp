/*
 * Moves the fighter with one DashThroughStep a frame while isMoving is set, with EndThread as the
 * clock that stops it. ChangeToSkillMove starts both, and Update ends both early when the skill is
 * lost. It does not clear currentTimeCastAtk or hasAtkLastHit, so a roll that should begin with
 * fresh values needs ResetState first.
 */
#include "skills/catalogue/plumbek_rolling_skill.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "platform/first_use.h"
#include "skills/dash_through.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(PlumbekRollingSkill) {
  using P = PlumbekRollingSkill;
  b.Field("moveSpeed", &P::moveSpeed)
      .Field("atkLength", &P::atkLength)
      .Field("damage", &P::damage)
      .Field("timeSkill", &P::timeSkill)
      .Field("loopState", &P::loopState)
      .Field("endState", &P::endState)
      .Field("fastMoveSpeed", &P::fastMoveSpeed)
      .Field("slowMoveSpeed", &P::slowMoveSpeed)
      .Field("currentTimeCastAtk", &P::currentTimeCastAtk)
      .Field("maxTimeCastAtk", &P::maxTimeCastAtk)
      .Field("hasAtkLastHit", &P::hasAtkLastHit);
  b.Op("ResetState", &P::ResetState)
      .Op("ChangeToSkillMove", &P::ChangeToSkillMove)
      .Op("CastLastRollingAtk", &P::CastLastRollingAtk);
  b.CheckValues([](const P& p, std::vector<ClassInfo::ValueFault>& out) {
    if (p.atkLength < 0) out.push_back({"atkLength", "must be 0 or more"});
    if (p.timeSkill <= 0) out.push_back({"timeSkill", "must be above 0"});
  });
}

void PlumbekRollingSkill::Start() {
  playerController = Ref<PlayerController>(GetComponent<PlayerController>());
  skillhelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
}

void PlumbekRollingSkill::ResetState() {
  currentTimeCastAtk = 0;
  hasAtkLastHit = false;
}

void PlumbekRollingSkill::ChangeToSkillMove() {
  PlayerController* fighter = FirstUse(*this, playerController);
  if (!fighter || !fighter->IsUsingSkill()) return;
  if (Animator* a = fighter->animator.get()) a->Play(loopState);
  isMoving = true;
  // Set at each start, so a roll does not begin at a speed left from the one before.
  moveSpeed = fastMoveSpeed;
  // The old timer would cut the new roll short: with timeSkill 1 and a second call at 0.6 s, the
  // roll would stop at 1.0 instead of 1.6.
  if (endThread_) StopRoutine(endThread_);
  endThread_ = StartRoutine(EndThread());
}

Routine PlumbekRollingSkill::EndThread() {
  co_await Wait(timeSkill);
  // 0 means no timer is pending. Cleared here because the routine is about to end by itself, and
  // its id must not be used to stop it later.
  endThread_ = 0;
  isMoving = false;
  PlayerController* fighter = playerController.get();
  // The roll has stopped by now in any case; the end state is played only if the fighter is still
  // in a skill.
  if (!fighter || !fighter->IsUsingSkill()) co_return;
  if (Animator* a = fighter->animator.get()) a->Play(endState);
}

void PlumbekRollingSkill::Update() {
  if (!isMoving) return;
  PlayerController* fighter = playerController.get();
  // A stun, a knock-out or a hand-over ends the roll where it is.
  if (!fighter || !fighter->IsUsingSkill()) {
    isMoving = false;
    // Left running, the timer could end a later roll early or play endState in the middle of
    // another skill.
    if (endThread_) StopRoutine(endThread_);
    endThread_ = 0;
    return;
  }
  DashThroughStep(*fighter, skillhelper.get(),
                  {moveSpeed, currentTimeCastAtk, hasAtkLastHit, fastMoveSpeed, slowMoveSpeed,
                   atkLength, damage, maxTimeCastAtk, true, true});
}

}  // namespace sl
