// Vaskor's shoulder dash: a dash through whoever stands ahead, switched on and off by the
// skill's clip; light hits on every frame of contact, then one strong last hit.
#pragma once
#include "platform/engine.h"
#include "skills/skill_hold.h"

namespace sl {

class PlayerController;
class UtilSkillHelper;

class VaskorDashSkill : public Component {
  SL_COMPONENT(VaskorDashSkill, Component)
 public:
  float moveSpeed = 0;
  float atkLength = 1;
  float atkDamage = 0;
  bool isMoving = false;  // a flag track of the clip
  int maxTimeCastAtk = 0;
  int currentTimeCastAtk = 0;
  float maxMoveSpeed = 0;
  float minMoveSpeed = 0;
  bool hasAttackLastHit = false;

  void Start() override;
  void Update() override;
  void OnDisable() override;  // taken off the stage mid-hold: let go
  void ResetState();

 private:
  PlayerController* Fighter();
  Ref<UtilSkillHelper> skillHelper;
  Ref<PlayerController> playerController;
  SkillHold hold_;
};

}  // namespace sl
