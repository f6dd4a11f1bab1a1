// Plumbek's roll: the fighter rolls forward for timeSkill seconds through whoever it meets,
// light hits on every frame of contact and one strong last hit, then plays the end state.
// It stays hittable while rolling. A stun or any other end of the skill stops the roll.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class PlayerController;
class UtilSkillHelper;

class PlumbekRollingSkill : public Component {
  SL_COMPONENT(PlumbekRollingSkill, Component)
 public:
  Ref<PlayerController> playerController;
  float moveSpeed = 0;
  float atkLength = 1;
  float damage = 0;
  float timeSkill = 1;
  bool isMoving = false;  // code only: the charge's clip flags an isMoving of its own
  std::string loopState, endState;
  float fastMoveSpeed = 0, slowMoveSpeed = 0;
  float currentTimeCastAtk = 0;
  float maxTimeCastAtk = 0;
  bool hasAtkLastHit = false;

  void Start() override;
  void Update() override;

  void ResetState();
  void ChangeToSkillMove();
  void CastLastRollingAtk() {}

 private:
  Routine EndThread();
  Ref<UtilSkillHelper> skillhelper;
  RoutineId endThread_ = 0;
};

}  // namespace sl
