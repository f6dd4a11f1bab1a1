// Vaskor's spinning charge: for a fixed time he rolls forward untouchable, hitting whoever he
// meets on each frame of contact (silently), slowed while in contact, and ends the contact
// with one loud strong hit. The clip may turn him round mid-roll.
#pragma once
#include <string>

#include "platform/engine.h"
#include "skills/skill_hold.h"

namespace sl {

class Animator;
class PlayerController;
class UtilSkillHelper;

class VaskorDoubleHead : public Component {
  SL_COMPONENT(VaskorDoubleHead, Component)
 public:
  Ref<PlayerController> playerController;
  float moveSpeed = 0;
  float atkLength = 1;
  float damage = 0;
  float timeSkill = 1;
  float delaySwitchDirection = 0;
  bool isMoving = false;
  std::string loopState, endState;
  float fastMoveSpeed = 0;
  float slowMoveSpeed = 0;
  float currentTimeCastAtk = 0;
  float maxTimeCastAtk = 0;
  bool hasAtkLastHit = false;

  void Start() override;
  void Update() override;
  void OnDisable() override;  // taken off the stage mid-hold: let go
  void ChangeToSkillMove();
  Routine EndThread();
  Routine SwitchDirection();

 private:
  PlayerController* Fighter();
  void Play(const std::string& state);
  Ref<Animator> animator;
  Ref<UtilSkillHelper> skillhelper;
  bool isSwitchingDirection = false;
  SkillHold hold_;
};

}  // namespace sl
