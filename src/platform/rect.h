// Axis-aligned rectangles and whole-pixel points, shared by widgets, cameras and drawing.
#pragma once
#include <algorithm>

#include "platform/vec.h"

namespace sl {

// A point in whole pixels, origin bottom left.
struct IVec2 {
  int x = 0, y = 0;
  bool operator==(const IVec2&) const = default;
};

// x, y is the bottom-left corner; y grows upwards.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;

  static Rect FromCenter(Vec2 c, Vec2 size) {
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
  }
  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  // Edges count as inside, so a press on a button's border is a hit.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
  // Touching edges count as overlap: an object exactly at the view's edge is still in view.
  bool Overlaps(const Rect& o) const {
    return x <= o.xMax() && o.x <= xMax() && y <= o.yMax() && o.y <= yMax();
  }
};

}  // namespace sl
