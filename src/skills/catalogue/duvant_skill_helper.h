// A hop by a fixed world offset during a skill and back again. The offset does not turn
// with the fighter's facing; the skill's clip makes the body dynamic again afterwards, or
// whatever ends or interrupts the skill.
#pragma once
#include "platform/engine.h"

namespace sl {

class DuvantSkillHelper : public Component {
  SL_COMPONENT(DuvantSkillHelper, Component)
 public:
  float deltaX = 0, deltaY = 0;

  void JumpToPosition();       // hop, and the body turns kinematic
  void JumpToStartPosition();  // hop back; the body stays kinematic

 private:
  void MoveBy(float dx, float dy);
};

}  // namespace sl
