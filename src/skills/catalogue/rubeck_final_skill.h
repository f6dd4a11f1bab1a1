// Rubeck's final ball: he jumps, and at the top of the jump throws a ball that homes in on
// the nearest opponent ahead of him at that moment (none ahead: it flies straight on).
#pragma once
#include "platform/engine.h"

namespace sl {

class PlayerController;

class RubeckFinalSkill : public Component {
  SL_COMPONENT(RubeckFinalSkill, Component)
 public:
  Ref<PlayerController> playerController;  // found on the object when left empty
  float jumpForce = 0;
  Ref<GameObject> finalBall;       // template
  Ref<GameObject> ballTransforml;  // where the ball is made

  void Start() override;
  void JumpSkill();
  void GenFinalball();
  bool IsFaceEnemy();  // someone hostile ahead right now

 private:
  PlayerController* EnemyAhead();
};

}  // namespace sl
