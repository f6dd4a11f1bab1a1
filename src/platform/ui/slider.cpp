/*
 * Keeps a slider's value in range, mirrors it in the fill bar and turns pointer positions into
 * values. Every setter goes through SetValue, which clamps and then syncs the fill; only
 * FollowPointer goes on to fire the change events.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace sl {

// Accepts swapped limits, and NaN becomes the lower one. Whole numbers stay inside the range: from
// 0.5 to 3.5, a value of 3.5 rounds to 4 and is brought back to 3. A range without a whole number,
// such as 0.2 to 0.8, gives its lower limit.
float Slider::Clamped(float v) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (!wholeNumbers) return v;
  const float first = std::ceil(lo), last = std::floor(hi);
  return first > last ? lo : std::clamp(std::round(v), first, last);
}

void Slider::SetValue(float v) {
  value = Clamped(v);
  SyncFill();
}

void Slider::SyncFill() {
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0;
    fill->anchorMax.x = NormalizedValue();
  }
}

float Slider::NormalizedValue() const {
  // Equal limits would divide by zero. Swapped limits still work: from 10 down to 0, a value of
  // 2.5 gives -7.5 / -10 = 0.75.
  if (maxValue == minValue) return 0;
  return std::clamp((Value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::FollowPointer(Vec2 canvasPos) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->CanvasRect();
  if (r.w <= 0) return;
  const float before = Value();
  SetNormalizedValue(std::clamp((canvasPos.x - r.x) / r.w, 0.0f, 1.0f));
  // Compared after clamping and rounding, so a drag within the same whole step fires nothing.
  if (value != before) {
    onValueChanged.Invoke(value);
    FireWired("changed", value);
  }
}

SL_DEFINE_COMPONENT(Slider) {
  b.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("fillRect", &Slider::fillRect)
      .Op("SetValue", &Slider::SetValue);
}

}  // namespace sl
