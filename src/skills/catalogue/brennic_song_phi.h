// Brennic's flying kick: a push launches him forward, he flies kept on the stage while the
// clip holds isMoving on, kicks the first enemy he reaches once, and a last push ends the
// flight.
#pragma once
#include "platform/engine.h"

namespace sl {

class PlayerController;
class UtilSkillHelper;

class BrennicSongPhi : public Component {
  SL_COMPONENT(BrennicSongPhi, Component)
 public:
  float moveSpeed = 0;
  bool isMoving = false;  // a flag track of the clip
  float atkLength = 1;
  float damage = 0;
  float startXForce = 0, startYForce = 0;
  float endXForce = 0;
  float kickXForce = 0, kickYForce = 0;

  void Start() override;
  void Update() override;
  void StartKickSkill();
  void FinishKickSkill();

 private:
  PlayerController* Fighter();
  void Push(float x, float y);
  Ref<PlayerController> characterController;
  Ref<UtilSkillHelper> utilSkillHelper;
  bool hasAttack = false;
};

}  // namespace sl
