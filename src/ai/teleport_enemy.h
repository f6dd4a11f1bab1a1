// The phantom opponent: when its detector feels one of the player's skills it may vanish in
// its "Teleport" clip, tagged "Teleporting" so that tag-seeking pieces pass it by, until the
// clip's end (SetNormalTag) or anything that cuts the clip short gives it its tag back.
#pragma once
#include "fighter/player_controller.h"

namespace sl {

class TeleportEnemy : public EnemyControler {
  SL_COMPONENT(TeleportEnemy, EnemyControler)
 public:
  float percentTeleport = 0;  // chance that a felt skill makes it teleport
  bool isTeleporting = false;

  void Update() override;
  void Teleport();
  void SetNormalTag();

 private:
  bool CanEscape() const;
};

}  // namespace sl
