// The player's three skill buttons: an overlay on each, filled by the part of the slot's
// cooldown still to run (1 right after a use, empty when the skill is ready), and the whole
// seconds still to wait written over it.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class Image;
class Text;

class SkillControlGroup : public Component {
  SL_COMPONENT(SkillControlGroup, Component)
 public:
  std::vector<Ref<GameObject>> skillBtns;
  std::vector<Ref<Image>> overlayBtn;  // in slot order
  std::vector<Ref<Text>> secondsTxt;   // in slot order; may be left out
  static Ref<SkillControlGroup> instance;

  void Awake() override;
  // indexOfBtn counts from 0; value 0 uncovers the button, 1 covers it.
  void UpdateSkillBtnStatus(int indexOfBtn, float value);
  // Seconds of cooldown left, rounded up; nothing once the skill is ready.
  void ShowSkillSeconds(int indexOfBtn, float seconds);
  void UseSkill(int index);
  // A press on a skill still recovering: the HUD says so for a moment.
  void NotReady(int indexOfBtn);
};

}  // namespace sl
