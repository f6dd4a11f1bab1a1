// A value between minValue and maxValue, shown as a filled bar. Setting it from code clamps
// and fires nothing (health and defend bars are set every frame); a user dragging it fires
// onValueChanged when the value changes. A bar that only shows a value (health, defend) is
// made non-interactable so that a finger on it does not move it.
#pragma once
#include "platform/ui/selectable.h"

namespace sl {

class Slider : public Selectable {
  SL_COMPONENT(Slider, Selectable)

 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;  // a bar's fill: its right anchor follows the value

  WidgetEvent<float> onValueChanged;

  void SetValue(float v);
  float Value() const { return Clamped(value); }  // also right after data set an odd value
  float NormalizedValue() const;                  // 0 at minValue, 1 at maxValue
  void SetNormalizedValue(float t);

  void SyncFill();  // after value was written directly
  void Awake() override { SyncFill(); }
  bool ReleasesOnLeave() const override { return false; }
  ArgType ValueArgType() const override { return ArgType::Float; }

 protected:
  void OnPressed(Vec2 canvasPos) override { FollowPointer(canvasPos); }
  void OnDragged(Vec2 canvasPos) override { FollowPointer(canvasPos); }

 private:
  float Clamped(float v) const;
  void FollowPointer(Vec2 canvasPos);
};

}  // namespace sl
