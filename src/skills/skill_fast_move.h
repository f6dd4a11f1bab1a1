// A dart forward and a snap back: the object moves along its facing from StartMove until
// FinishFastMoveAtk, which plays the finish and puts it back where the dart began.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class SkillFastMove : public Component {
  SL_COMPONENT(SkillFastMove, Component)
 public:
  float moveSpeed = 0;
  bool isMoving = false;
  std::string finishStateName;

  void Update() override;
  void StartMove();
  void FinishFastMoveAtk();  // back at the start, z 0

 private:
  float xPos = 0, yPos = 0;
  bool hasStart_ = false;
};

}  // namespace sl
