/*
 * Works out how much of an image its fill covers and which part of the rectangle that is, and
 * registers the image's fields for data.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace sl {

void Image::SetFillAmount(float f) {
  fillAmount = f;
  fillAmount = Fill();
}

// Data may write fillAmount directly, so the range is enforced on each read; NaN counts as empty.
float Image::Fill() const {
  return std::isnan(fillAmount) ? 0 : std::clamp(fillAmount, 0.0f, 1.0f);
}

// The filled part keeps the edge named by fillOrigin. With x 100, width 200 and a fill of 0.25,
// Left gives x 100 and Right gives x 250, both 50 wide.
Rect Image::FilledPart(const Rect& r) const {
  const float f = Fill();
  switch (fillOrigin) {
    case FillOrigin::Left:
      return {r.x, r.y, r.w * f, r.h};
    case FillOrigin::Right:
      return {r.xMax() - r.w * f, r.y, r.w * f, r.h};
    case FillOrigin::Bottom:
      return {r.x, r.y, r.w, r.h * f};
    case FillOrigin::Top:
      return {r.x, r.yMax() - r.h * f, r.w, r.h * f};
  }
  return r;
}

SL_DEFINE_COMPONENT(Image) {
  b.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("alpha", &Image::alpha)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("raycastTarget", &Image::raycastTarget)
      .Op("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace sl
