// A rush with a flying blow at the end: the fighter raises dust and runs forward, past the
// stage's edge if nothing stops it, until an enemy is within reach or its time is up; the
// attack clip that follows lands a punch that always knocks back.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class PlayerController;
class SkillHelper;
class UtilSkillHelper;

class VulpexFastAtk : public Component {
  SL_COMPONENT(VulpexFastAtk, Component)
 public:
  float atkDamage = 0;
  float atkLength = 1;
  float moveSpeed = 0;
  bool isMoving = false;
  float MAX_TIME_MOVING = 1;  // seconds of game time
  float currentTimeMoving = 0;
  float hitXForce = 0, hitYForce = 0;
  std::string atk1AnimationName;

  void Start() override;
  void Update() override;
  void ChangeToMove();
  void CastAtkVulpex();

 private:
  PlayerController* Fighter();
  Ref<PlayerController> characterController;
  Ref<UtilSkillHelper> utilSkillHelper;
  Ref<SkillHelper> skillHelper;
};

}  // namespace sl
