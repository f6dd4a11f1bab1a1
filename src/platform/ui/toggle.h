// An on/off switch. A user's click flips it and fires onValueChanged; setting it from code
// (SetIsOn) fires nothing, so a panel can show a stored setting without acting on it.
#pragma once
#include "platform/ui/selectable.h"

namespace sl {

class Toggle : public Selectable {
  SL_COMPONENT(Toggle, Selectable)

 public:
  bool isOn = true;
  Ref<GameObject> checkmark;  // shown while on, when set

  WidgetEvent<bool> onValueChanged;

  void SetIsOn(bool on);
  void Awake() override { ShowCheckmark(); }
  ArgType ValueArgType() const override { return ArgType::Int; }

 protected:
  void OnClicked() override;

 private:
  void ShowCheckmark();
};

}  // namespace sl
