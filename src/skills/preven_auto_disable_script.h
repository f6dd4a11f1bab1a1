// Switches the match controller on the named object back on at its first frame. The
// controller is found by its class name, as the battle sits above the skills.
#pragma once
#include "platform/engine.h"

namespace sl {

class PrevenAutoDisableScript : public Component {
  SL_COMPONENT(PrevenAutoDisableScript, Component)
 public:
  Ref<GameObject> gameControler;

  void Start() override;
};

}  // namespace sl
