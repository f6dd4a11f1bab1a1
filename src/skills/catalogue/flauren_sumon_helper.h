// Serpanth's serpent call: makes one of its pieces (by index) on the first opponent ahead
// within maxRange (or at full range), deltaY above his own height.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class PlayerController;
class UtilSkillHelper;

class FlaurenSumonHelper : public Component {
  SL_COMPONENT(FlaurenSumonHelper, Component)
 public:
  std::vector<Ref<GameObject>> sumonObjects;  // templates
  float maxRange = 0;
  float deltaY = 0;

  void Start() override;
  void SumonFlaurenObject(int i);

 private:
  Ref<UtilSkillHelper> utilSkillHelper;
  Ref<PlayerController> playerController;
};

}  // namespace sl
