// The cub's headlong charge: it runs forward on its own run clip, past the stage's edge if
// nothing stops it; the first enemy in reach takes a strong butt and the cub bounces back off
// it into its finish clip, which a run that found nobody plays too.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class Animator;
class PlayerController;
class Rigidbody2D;
class SkillHelper;
class UtilSkillHelper;

class KidGumraRushAttack : public Component {
  SL_COMPONENT(KidGumraRushAttack, Component)
 public:
  float atkDamage = 0;
  float atkLength = 1;
  float moveSpeed = 0;
  // The code's own switch, not a data field: a clip's flag on another skill's isMoving would
  // start this run too.
  bool isMoving = false;
  float MAX_TIME_MOVING = 1;  // seconds of game time
  float currentTimeMoving = 0;
  float hitXForce = 0, hitYForce = 0;
  std::string loopName, finishName;
  float xBackForce = 0, yBackForce = 0;  // the bounce off the enemy, away from it

  void Start() override;
  void Update() override;
  void ChangeToMove();
  void ChangeToFinish();
  void CastRushAttack(int isStrongAtk);  // 1 strong with knock-back, else light

 private:
  PlayerController* Fighter();
  void BounceBack();

  Ref<PlayerController> characterController;
  Ref<UtilSkillHelper> utilSkillHelper;
  Ref<SkillHelper> skillHelper;
  Ref<Animator> animator;
  Ref<Rigidbody2D> rig2d;
};

}  // namespace sl
