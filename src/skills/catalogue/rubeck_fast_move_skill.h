// Rubeck's dash: he darts forward while his clip holds isMoving on and stops short of the
// stage's edge, playing "Stop" (whose frames strike with his own cast).
#pragma once
#include "platform/engine.h"

namespace sl {

class PlayerController;

class RubeckFastMoveSkill : public Component {
  SL_COMPONENT(RubeckFastMoveSkill, Component)
 public:
  bool isMoving = false;
  float moveSpeed = 0;
  float deltaXStop = 0;
  Ref<PlayerController> playerControler;  // the fighter; found on the object when left empty

  void Start() override;
  void Update() override;
  void ChangeToStop();
};

}  // namespace sl
