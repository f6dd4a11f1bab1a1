/*
 * Plays the throw sound and pushes the fighter's body by the fixed force when the JumpSkill
 * operation is called.
 */
#include "skills/jump_helper.h"

#include "fighter/player_controller.h"
#include "platform/first_use.h"
#include "platform/rigidbody2d.h"
#include "sound/maregal_sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(JumpHelper) {
  b.Field("xForce", &JumpHelper::xForce);
  b.Field("yForce", &JumpHelper::yForce);
  b.Op("JumpSkill", &JumpHelper::JumpSkill);
}

void JumpHelper::Start() {
  charController = Ref<PlayerController>(GetComponent<PlayerController>());
}

void JumpHelper::JumpSkill() {
  FirstUse(*this, charController);
  if (MaregalSoundManager* sound = MaregalSoundManager::Instance.get()) sound->MakeThrowSound();
  const PlayerController* fighter = charController.get();
  if (!fighter) return;
  // The body held by the fighter comes first, and this object's own is looked up only when that is
  // unset; with neither there is no push, though the sound has played.
  Rigidbody2D* body = fighter->rig2d ? fighter->rig2d.get() : GetComponent<Rigidbody2D>();
  if (body) body->AddForce({xForce, yForce});
}

}  // namespace sl
