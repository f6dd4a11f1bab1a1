// A filled rectangle or picture. fillAmount covers part of it from fillOrigin (a cooldown
// overlay, a bar). With raycastTarget it blocks presses on the widgets under it (a dimmed
// full-screen panel over the touch buttons).
#pragma once
#include <string>

#include "platform/object.h"
#include "platform/rect.h"

namespace sl {

class Image : public Component {
  SL_COMPONENT(Image, Component)

 public:
  enum class FillOrigin { Left, Right, Bottom, Top };

  std::string sprite;  // picture name; empty draws a plain rectangle
  Vec3 color{1, 1, 1};
  float alpha = 1;
  float fillAmount = 1;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool raycastTarget = false;

  Color GetColor() const { return {color.x, color.y, color.z, alpha}; }
  void SetColor(Color c) { color = {c.r, c.g, c.b}, alpha = c.a; }
  void SetFillAmount(float f);
  float Fill() const;  // fillAmount within [0, 1]
  // The part of rect that the fill covers.
  Rect FilledPart(const Rect& rect) const;
};

}  // namespace sl
