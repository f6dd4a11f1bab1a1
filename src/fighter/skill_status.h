// One skill slot of a fighter: its cooldown and its recovery while charging.
#pragma once
#include "platform/engine.h"

namespace sl {

class PlayerController;

class SkillStatus : public Component {
  SL_COMPONENT(SkillStatus, Component)
 public:
  int indexSkill = 1;
  float MAX_COOLDOWN = 5;
  float cooldown = 0;
  float startCooldown = -1;  // seconds left when the match begins; below 0 the full cooldown
  Ref<PlayerController> playerController;
  bool canUseSkill = false;
  float fastChargeSpeed = 2;

  void Start() override;
  void Update() override;
  void UseSkill();
};

}  // namespace sl
