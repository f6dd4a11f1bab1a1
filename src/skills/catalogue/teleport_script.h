// The forward teleport of a fighter's "Teleport" clip: a fixed jump ahead, kept on the
// stage, paid for with teleport energy.
#pragma once
#include "platform/engine.h"

namespace sl {

class PlayerController;

class TeleportScript : public Component {
  SL_COMPONENT(TeleportScript, Component)
 public:
  float maxRange = 3;

  void Start() override;
  // Always covers maxRange ahead (less at the stage's edge); looks for no enemy.
  void TeleportToEnemy();

 private:
  Ref<PlayerController> playerController;
};

}  // namespace sl
