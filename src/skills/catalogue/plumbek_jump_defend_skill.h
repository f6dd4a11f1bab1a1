// Plumbek's crush: a leap forward, a hard fall, and the hit box he carries strikes every
// opponent inside it. The leap's sideways push follows his facing, so the crush lands ahead
// of him whichever way he looks.
#pragma once
#include "platform/engine.h"

namespace sl {

class PlayerController;
class Rigidbody2D;
class SkillObjectMaregal;

class PlumbekJumpDefendSkill : public Component {
  SL_COMPONENT(PlumbekJumpDefendSkill, Component)
 public:
  float xForce = 0, yForce = 0;
  float fallForce = 0;  // downward when negative
  Ref<SkillObjectMaregal> jumpBox;

  void Start() override;
  void JumpDefend();
  void FallDown();
  void CastAtkBox(int isStrongAtk);

 private:
  bool InSkill();
  Ref<Rigidbody2D> rig2D;
  Ref<PlayerController> playerController;
};

}  // namespace sl
