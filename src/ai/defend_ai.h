// Guards a computer-steered fighter against skills. Data only until the AI work fills it in.
#pragma once
#include "platform/engine.h"

namespace sl {

class AI;

class DefendAI : public Component {
  SL_COMPONENT(DefendAI, Component)
 public:
  float percentDefend = 0.5f;
  float defendLength = 3;
  float timeDefend = 1;
  bool canDefend = false;
  Ref<AI> ai;

 private:
  bool firstTimeCallThread = true;
};

}  // namespace sl
