// A skill's loop held for a fixed time, then its finish: only while the fighter is still in
// its skill, so a fighter hit or stunned meanwhile is not pulled back into the finish.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class PlayerController;

class LoopSkill : public Component {
  SL_COMPONENT(LoopSkill, Component)
 public:
  float skillTime = 0;  // seconds of game time
  std::string loopState;
  std::string finishState;

  void Start() override;
  void ChangeToLoop();

 private:
  Routine FinishAfterLoop();
  Ref<PlayerController> characterController;
};

}  // namespace sl
