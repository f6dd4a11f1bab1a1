// Serpanth's swarm: drops a cloud of bugs on the first opponent ahead within maxRange (or at
// full range), deltaY above his own height; the bugs' clip bites and stuns.
#pragma once
#include "platform/engine.h"

namespace sl {

class PlayerController;
class UtilSkillHelper;

class VermicSkillHelper : public Component {
  SL_COMPONENT(VermicSkillHelper, Component)
 public:
  Ref<GameObject> bugs;  // template
  float maxRange = 0;
  float deltaY = 0;

  void Start() override;
  void GenBug();

 private:
  Ref<UtilSkillHelper> utilSkillHelper;
  Ref<PlayerController> playerController;
};

}  // namespace sl
