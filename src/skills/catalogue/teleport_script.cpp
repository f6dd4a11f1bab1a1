/*
 * Moves the fighter in a single step by writing his position directly, then charges the energy and
 * marks the teleport on the fighter.
 */
#include "skills/catalogue/teleport_script.h"

#include <algorithm>

#include "fighter/player_controller.h"
#include "platform/first_use.h"

namespace sl {

SL_DEFINE_COMPONENT(TeleportScript) {
  b.Field("maxRange", &TeleportScript::maxRange);
  // Held to the stage anyway; beyond a stage's width the ray ahead only grows useless.
  b.CheckValues([](const TeleportScript& t, std::vector<ClassInfo::ValueFault>& out) {
    CheckRange(out, "maxRange", t.maxRange, {0, 100, "m", true});
  });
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
  // Facing 1 adds maxRange and any other facing subtracts it, then the clamp shortens the jump.
  // With maxRange 3, p.x 8 and stage.maxX 10, the sum 11 becomes 10: he covers 2 units, and the
  // energy call below is the same.
  const float x = std::clamp(p.x + (fighter->GetIntDirection() == 1 ? maxRange : -maxRange),
                             stage.minX, stage.maxX);
  t.SetPosition({x, p.y, 0});
  fighter->DecreaseTeleportEnegry();
  fighter->isTeleporting_fix = true;
}

}  // namespace sl
