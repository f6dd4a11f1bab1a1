// A loop on the object's own animation player held for a fixed time, then its end; the end
// is skipped only while the fighter is stunned.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class Animator;
class PlayerController;

class MiniSkillCombo : public Component {
  SL_COMPONENT(MiniSkillCombo, Component)
 public:
  std::string loopState;
  std::string endState;
  float skillTime = 0;  // seconds of game time
  Ref<Animator> animator;

  void Start() override;
  void ChangeToLoop();

 private:
  Routine EndAfterLoop();
  Ref<PlayerController> playerController;
};

}  // namespace sl
