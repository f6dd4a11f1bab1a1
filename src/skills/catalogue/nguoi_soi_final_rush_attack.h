// The cub's rolling charge: the clip switches the run on, the cub rolls forward kept on the
// stage (running on in place at an edge) until an enemy is within reach or its time is up,
// then plays its attack, whose frames land the blows.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class PlayerController;
class UtilSkillHelper;

class NguoiSoiFinalRushAttack : public Component {
  SL_COMPONENT(NguoiSoiFinalRushAttack, Component)
 public:
  float atkDamage = 0;
  float atkLength = 1;
  float moveSpeed = 0;
  bool isMoving = false;      // switched by the clip's flag track
  float MAX_TIME_MOVING = 1;  // seconds of game time
  float currentTimeMoving = 0;
  float hitXForce = 0, hitYForce = 0;
  std::string atkStateName;

  void Start() override;
  void Update() override;
  void CastNguoiSoiRushAttack(int isStrongAtk);  // 1 strong with knock-back, else light

 private:
  PlayerController* Fighter();
  Ref<PlayerController> characterController;
  Ref<UtilSkillHelper> utilSkillHelper;
};

}  // namespace sl
