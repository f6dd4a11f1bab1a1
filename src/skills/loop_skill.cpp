/*
 * Plays the loop clip on the fighter's animator, then waits in a routine and plays the finish clip
 * if the fighter is still in its skill.
 */
#include "skills/loop_skill.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "platform/first_use.h"

namespace sl {

SL_DEFINE_COMPONENT(LoopSkill) {
  b.Field("skillTime", &LoopSkill::skillTime);
  b.Field("loopState", &LoopSkill::loopState);
  b.Field("finishState", &LoopSkill::finishState);
  b.Op("ChangeToLoop", &LoopSkill::ChangeToLoop);
}

namespace {
void PlayOn(PlayerController* fighter, const std::string& state) {
  if (Animator* a = fighter ? fighter->animator.get() : nullptr) a->Play(state);
}
}  // namespace

void LoopSkill::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
}

void LoopSkill::ChangeToLoop() {
  FirstUse(*this, characterController);
  PlayOn(characterController.get(), loopState);
  StartRoutine(FinishAfterLoop());
}

Routine LoopSkill::FinishAfterLoop() {
  // Game time stretches with slow motion: 2 seconds at a time scale of 0.5 last 4 real ones. The
  // fighter is read only afterwards, since it may have gone meanwhile.
  co_await Wait(skillTime);
  PlayerController* fighter = characterController.get();
  if (fighter && fighter->IsUsingSkill()) PlayOn(fighter, finishState);
}

}  // namespace sl
