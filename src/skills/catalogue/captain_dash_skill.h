// A shoulder charge: the fighter runs forward, kept on the stage, for as long as its clip
// holds isMoving on, and the clip's blows strike the first opponent within atkLength.
#pragma once
#include "platform/engine.h"

namespace sl {

class PlayerController;
class UtilSkillHelper;

class CaptainDashSkill : public Component {
  SL_COMPONENT(CaptainDashSkill, Component)
 public:
  float atkDamage = 0;
  float atkLength = 1;
  float moveSpeed = 0;
  bool isMoving = false;
  float MAX_TIME_MOVING = 1;  // kept with the family; the charge has no time limit
  float hitXForce = 0, hitYForce = 0;

  void Start() override;
  void Update() override;
  void CastFinalDashAttack(int isStrongAtk);  // 1 strong with knock-back, else light

 private:
  Ref<PlayerController> characterController;
  Ref<UtilSkillHelper> utilSkillHelper;
};

}  // namespace sl
