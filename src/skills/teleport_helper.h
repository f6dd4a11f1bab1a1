// Jumps its object (a fighter or a skill object) to fixed points and back to where it stood
// on its first frame; a fighter always lands within the stage.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class TeleportHelper : public Component {
  SL_COMPONENT(TeleportHelper, Component)
 public:
  Ref<GameObject> teleportPoint;
  std::vector<Ref<GameObject>> points;
  float orX = 0, orY = 0;  // the return point

  void Start() override;
  void Teleport();
  void Teleports(int i);
  void TeleportBack();  // always to z 0

 private:
  void KeepReturnPoint();
  void MoveTo(const GameObject* point);
  bool hasReturnPoint_ = false;
};

}  // namespace sl
