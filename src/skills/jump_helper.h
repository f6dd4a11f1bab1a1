// Throws its fighter with a fixed force during a skill; the force does not turn with the
// fighter's facing.
#pragma once
#include "platform/engine.h"

namespace sl {

class PlayerController;

class JumpHelper : public Component {
  SL_COMPONENT(JumpHelper, Component)
 public:
  float xForce = 0, yForce = 0;

  void Start() override;
  void JumpSkill();

 private:
  Ref<PlayerController> charController;
};

}  // namespace sl
