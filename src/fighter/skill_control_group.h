// The player's three skill buttons: an overlay on each, filled by the part of the slot's
// cooldown still to run (1 right after a use, empty when the skill is ready).
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class Image;

class SkillControlGroup : public Component {
  SL_COMPONENT(SkillControlGroup, Component)
 public:
  std::vector<Ref<GameObject>> skillBtns;
  std::vector<Ref<Image>> overlayBtn;  // in slot order
  static Ref<SkillControlGroup> instance;

  void Awake() override;
  // indexOfBtn counts from 0; value 0 uncovers the button, 1 covers it.
  void UpdateSkillBtnStatus(int indexOfBtn, float value);
  void UseSkill(int index);
};

}  // namespace sl
