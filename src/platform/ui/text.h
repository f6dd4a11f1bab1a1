// A text label: its string, size in canvas units, colour and alignment in its rectangle.
// A label too wide for its box shrinks to fit; with wrap it first breaks at spaces.
#pragma once
#include <string>

#include "platform/object.h"
#include "platform/render.h"

namespace sl {

class Text : public Component {
  SL_COMPONENT(Text, Component)

 public:
  using Alignment = TextAlign;

  std::string text;
  int fontSize = 24;
  Vec3 color{1, 1, 1};
  float alpha = 1;
  Alignment alignment = Alignment::Center;
  bool wrap = false;

  void SetText(const std::string& t) { text = t; }
  Color GetColor() const { return {color.x, color.y, color.z, alpha}; }
  void SetColor(Color c) { color = {c.r, c.g, c.b}, alpha = c.a; }
};

}  // namespace sl
