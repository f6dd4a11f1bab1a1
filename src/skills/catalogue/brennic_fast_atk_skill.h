// Brennic's charging punch: he raises dust and runs forward until an enemy is within reach or
// his time is up, then the strike clip lands one punch that knocks back.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class PlayerController;
class SkillHelper;
class UtilSkillHelper;

class BrennicFastAtkSkill : public Component {
  SL_COMPONENT(BrennicFastAtkSkill, Component)
 public:
  float atkDamage = 0;
  float atkLength = 1;
  float moveSpeed = 0;
  bool isMoving = false;
  std::string atk1AnimationName;
  float MAX_TIME_MOVING = 1;  // seconds of game time
  float currentTimeMoving = 0;
  float hitXForce = 0, hitYForce = 0;

  void Start() override;
  void Update() override;
  void ChangeToMove();
  void CastAtk1();

 private:
  PlayerController* Fighter();
  Ref<PlayerController> characterController;
  Ref<UtilSkillHelper> utilSkillHelper;
  Ref<SkillHelper> skillHelper;
};

}  // namespace sl
