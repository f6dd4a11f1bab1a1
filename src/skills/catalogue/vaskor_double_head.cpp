/*
 * ChangeToSkillMove begins the roll: it takes a shielding hold on the fighter, plays loopState,
 * resets the speed and contact state and starts EndThread as the timer. While isMoving is on, each
 * Update passes that state to DashThroughStep. The roll ends when the timer runs out after
 * timeSkill, or earlier when Update finds the hold over.
 */
#include "skills/catalogue/vaskor_double_head.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "platform/first_use.h"
#include "skills/dash_through.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(VaskorDoubleHead) {
  using V = VaskorDoubleHead;
  b.Field("playerController", &V::playerController);
  b.Field("moveSpeed", &V::moveSpeed);
  b.Field("atkLength", &V::atkLength);
  b.Field("damage", &V::damage);
  b.Field("timeSkill", &V::timeSkill);
  b.Field("delaySwitchDirection", &V::delaySwitchDirection);
  b.Field("isMoving", &V::isMoving);
  b.Field("loopState", &V::loopState);
  b.Field("endState", &V::endState);
  b.Field("fastMoveSpeed", &V::fastMoveSpeed);
  b.Field("slowMoveSpeed", &V::slowMoveSpeed);
  b.Field("currentTimeCastAtk", &V::currentTimeCastAtk);
  b.Field("maxTimeCastAtk", &V::maxTimeCastAtk);
  b.Field("hasAtkLastHit", &V::hasAtkLastHit);
  b.Op("ChangeToSkillMove", &V::ChangeToSkillMove);
  b.RoutineNamed("EndThread", &V::EndThread);
  b.RoutineNamed("SwitchDirection", &V::SwitchDirection);
  b.CheckValues([](const V& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
  });
}

void VaskorDoubleHead::Start() {
  playerController = Ref<PlayerController>(GetComponent<PlayerController>());
  skillhelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
  if (PlayerController* f = playerController.get()) animator = f->animator;
}

PlayerController* VaskorDoubleHead::Fighter() {
  return FirstUse(*this, playerController, skillhelper);
}

void VaskorDoubleHead::Play(const std::string& state) {
  if (Animator* a = animator.get()) a->Play(state);
}

void VaskorDoubleHead::ChangeToSkillMove() {
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  hold_.Begin(*fighter);
  hold_.Shield(true);  // untouchable for the roll
  Play(loopState);
  isMoving = true;
  moveSpeed = fastMoveSpeed;
  currentTimeCastAtk = 0;
  hasAtkLastHit = false;
  StartRoutine(EndThread());
}

Routine VaskorDoubleHead::EndThread() {
  co_await Wait(timeSkill);
  isMoving = false;
  PlayerController* fighter = playerController.get();
  if (!fighter) co_return;
  fighter->ChangeToNonBatTu();
  // endState is played only while he is still using a skill; otherwise it would replace whatever
  // state he has moved on to.
  if (fighter->IsUsingSkill()) Play(endState);
}

Routine VaskorDoubleHead::SwitchDirection() {
  isSwitchingDirection = true;
  co_await Wait(delaySwitchDirection);
  // isMoving is checked again after the wait, so a turn asked for near the end does not flip a
  // fighter whose roll is already over.
  if (PlayerController* fighter = playerController.get(); fighter && isMoving)
    fighter->SwitchDirection();
  isSwitchingDirection = false;
}

void VaskorDoubleHead::Update() {
  // The routines must stop with the roll, or an EndThread still waiting would cut a later roll
  // short. With timeSkill 1, a roll broken at 0.4 and a new one begun at 0.6 would end at 1.0
  // instead of 1.6.
  if (hold_.LetGoOnceOver()) {
    isMoving = false;
    StopAllRoutines();
  }
  if (!isMoving) return;
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  DashThroughStep(*fighter, skillhelper.get(),
                  {moveSpeed, currentTimeCastAtk, hasAtkLastHit, fastMoveSpeed, slowMoveSpeed,
                   atkLength, damage, maxTimeCastAtk, false});
}

void VaskorDoubleHead::OnDisable() {
  hold_.LetGoAsHolderLeaves();
  isMoving = false;
}

}  // namespace sl
