#include "ai/teleport_enemy.h"

#include "fighter/result_text.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(TeleportEnemy) {
  b.Field("percentTeleport", &TeleportEnemy::percentTeleport);
  b.Field("isTeleporting", &TeleportEnemy::isTeleporting);
  // Teleport is the detector's call, not a clip event: a skill helper beside it may have an
  // operation of that name.
  b.Op("SetNormalTag", &TeleportEnemy::SetNormalTag);
}

bool TeleportEnemy::CanEscape() const {
  // A knocked-out, stunned or skill-bound phantom stays: the clip would stand it up or cut
  // its skill short.
  return health > 0 && currentState != type_state::STUN && currentState != type_state::SKILL;
}

void TeleportEnemy::Teleport() {
  if (!CanEscape() || isTeleporting || !(Rand().Value() < percentTeleport)) {
    Log::Debug("ko teleprot dc ");
    return;
  }
  isTeleporting = true;
  // The state every fighter's teleport is in: its clip steps ahead and returns to idle.
  currentState = type_state::TELEPORTING;
  ChangeToTeleportLayer();
  Play("Teleport");
  gameObject()->tag = "Teleporting";
  if (ResultTextControler* sign = ResultTextControler::instance.get())
    sign->ShowInfoText(TypeText::TYPE_DEFEND);
  if (SoundManager* s = SoundManager::Instance.get()) s->TeleportSound();
  StopAllRoutines();
}

void TeleportEnemy::SetNormalTag() {
  gameObject()->tag = "Enemy";
  isTeleporting = false;
}

void TeleportEnemy::Update() {
  PlayerController::Update();
  // A hit, a knock-out or any other clip that replaced the teleport ends it here.
  if (isTeleporting && !(animator && animator->IsInState("Teleport"))) SetNormalTag();
}

}  // namespace sl
