// Ends its object a fixed time of game time after its first frame.
#pragma once
#include "platform/engine.h"

namespace sl {

class AutoDestroyObject : public Component {
  SL_COMPONENT(AutoDestroyObject, Component)
 public:
  float timeAlive = 0;

  void Start() override { Destroy(gameObject(), timeAlive); }
};

}  // namespace sl
