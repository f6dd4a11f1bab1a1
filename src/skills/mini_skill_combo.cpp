/*
 * Plays the loop clip on the object's own animator and, after a wait, the end clip. The fighter is
 * looked up through the parents and serves only for the stun check.
 */
#include "skills/mini_skill_combo.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "platform/first_use.h"

namespace sl {

SL_DEFINE_COMPONENT(MiniSkillCombo) {
  b.Field("loopState", &MiniSkillCombo::loopState);
  b.Field("endState", &MiniSkillCombo::endState);
  b.Field("skillTime", &MiniSkillCombo::skillTime);
  b.Field("animator", &MiniSkillCombo::animator);
  b.Op("ChangeToLoop", &MiniSkillCombo::ChangeToLoop);
}

void MiniSkillCombo::Start() {
  animator = Ref<Animator>(GetComponent<Animator>());
  playerController = Ref<PlayerController>(GetComponentInParent<PlayerController>());
}

void MiniSkillCombo::ChangeToLoop() {
  if (Animator* a = FirstUse(*this, animator)) a->Play(loopState);
  StartRoutine(EndAfterLoop());
}

Routine MiniSkillCombo::EndAfterLoop() {
  co_await Wait(skillTime);
  const PlayerController* fighter = playerController.get();
  // Only a stun at this moment counts: one that ended during the wait does not hold back the end
  // clip, and without a fighter the clip plays too.
  if (fighter && fighter->IsStun()) co_return;
  if (Animator* a = animator.get()) a->Play(endState);
}

}  // namespace sl
