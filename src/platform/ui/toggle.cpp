/*
 * Switches the state and its checkmark together; only a click goes on to announce the change.
 */
#include "platform/ui/toggle.h"

namespace sl {

void Toggle::SetIsOn(bool on) {
  isOn = on;
  ShowCheckmark();
}

void Toggle::OnClicked() {
  // Flipped before the events, so listeners and wired calls see the new state.
  SetIsOn(!isOn);
  onValueChanged.Invoke(isOn);
  // Sent as an int to match ValueArgType.
  FireWired("changed", isOn ? 1 : 0);
}

void Toggle::ShowCheckmark() {
  if (GameObject* mark = checkmark.get()) mark->SetActive(isOn);
}

SL_DEFINE_COMPONENT(Toggle) {
  b.Field("isOn", &Toggle::isOn)
      .Field("checkmark", &Toggle::checkmark)
      .OpInt("SetIsOn", [](Toggle& t, int on) { t.SetIsOn(on != 0); });
}

}  // namespace sl
