#include "skills/catalogue/teleport_script.h"

#include <algorithm>

#include "fighter/player_controller.h"
#include "platform/first_use.h"

namespace sl {

SL_DEFINE_COMPONENT(TeleportScript) {
  b.Field("maxRange", &TeleportScript::maxRange);
  b.Op("TeleportToEnemy", &TeleportScript::TeleportToEnemy);
}

void TeleportScript::Start() {
  playerController = Ref<PlayerController>(GetComponent<PlayerController>());
}

void TeleportScript::TeleportToEnemy() {
  PlayerController* fighter = FirstUse(*this, playerController);
  if (!fighter) return;
  Transform& t = fighter->gameObject()->transform;
  const Vec3 p = t.position();
  const PlayerController::StageSpan stage = fighter->StageLimits();
  const float x = std::clamp(p.x + (fighter->GetIntDirection() == 1 ? maxRange : -maxRange),
                             stage.minX, stage.maxX);
  t.SetPosition({x, p.y, 0});
  fighter->DecreaseTeleportEnegry();
  fighter->isTeleporting_fix = true;
}

}  // namespace sl
