// The settings panel's difficulty rows: a button that steps the computer's level (easy,
// normal, hard) and a toggle for the level rising with survival kills; both stored at once.
#pragma once
#include "platform/object.h"

namespace sl {

class Text;
class Toggle;

class AiLevelSetting : public Component {
  SL_COMPONENT(AiLevelSetting, Component)
 public:
  Ref<Text> levelLabel;
  Ref<Toggle> risingToggle;

  void OnEnable() override;  // each time the panel opens
  void NextLevel();
  void ToggleRising();
  void Show();
};

}  // namespace sl
