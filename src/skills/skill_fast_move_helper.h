// A dash that marks what it passes: while isMoving (switched by the clip or the template) the
// object moves along its facing and every hostile fighter on its ray gets a hit spark and
// sound each frame. No damage here. On a fighter the dash keeps to the stage.
#pragma once
#include <vector>

#include "platform/engine.h"
#include "platform/physics_queries.h"

namespace sl {

class SkillFastMoveHelper : public Component {
  SL_COMPONENT(SkillFastMoveHelper, Component)
 public:
  bool isMoving = false;
  float moveSpeed = 0;
  float rayLength = 1;
  Ref<GameObject> rayOrigionl;  // the object's own place when unset

  void Update() override;

 private:
  std::vector<RaycastHit2D> hits;
};

}  // namespace sl
