// Rush then strike: the fighter runs forward, kept on the stage, until an enemy is within
// reach or its time is up, then plays the attack, whose frames deal the hits. A stun stops the
// run without the attack and keeps the time run so far for the next run. The run and the
// strike are the shared ones of rush_step.h.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class PlayerController;
class SkillHelper;
class UtilSkillHelper;

class RushAttack : public Component {
  SL_COMPONENT(RushAttack, Component)
 public:
  float atkDamage = 0;
  float atkLength = 1;
  float moveSpeed = 0;
  bool isMoving = false;
  std::string atkStateName;
  float MAX_TIME_MOVING = 1;  // seconds of game time
  float currentTimeMoving = 0;
  float hitXForce = 0, hitYForce = 0;

  void Start() override;
  void Update() override;

  virtual void ChangeToMove();
  virtual void CastRushAttack(int isStrongAtk);  // 1 strong with knock-back, else light

 protected:
  void PlayAttack();  // the end action of a run that timed out or reached an enemy
  PlayerController* Fighter();

  Ref<PlayerController> characterController;
  Ref<UtilSkillHelper> utilSkillHelper;

 private:
  Ref<SkillHelper> skillHelper;
};

}  // namespace sl
