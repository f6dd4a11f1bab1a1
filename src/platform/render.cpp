/*
 * Builds lines and polygon outlines from FillPolygon and FillCircle, so a backend that fills
 * shapes gets both.
 */
#include "platform/render.h"

#include <algorithm>
#include <iterator>

namespace sl {

LineShape ShapeOfLine(Vec2 a, Vec2 b, float thickness) {
  const Vec2 d = (b - a).Normalized();
  const float h = std::max(0.5f, thickness / 2);
  if (d == Vec2{}) return {{}, h, true};
  // Half the thickness, a quarter turn left of d: a line to the right, 4 thick, gives (0, 2), so
  // the corners start top left and run clockwise.
  const Vec2 n{-d.y * h, d.x * h};
  return {{a + n, b + n, b - n, a - n}, h, false};
}

void Canvas::DrawLine(Vec2 a, Vec2 b, Color c, float thickness) {
  const LineShape s = ShapeOfLine(a, b, thickness);
  if (s.dot) {
    FillCircle(a, s.half, c);
    return;
  }
  thread_local std::vector<Vec2> band;  // kept: a frame draws thousands of lines
  band.assign(std::begin(s.quad), std::end(s.quad));
  FillPolygon(band, c);
}

void Canvas::DrawPolygon(const std::vector<Vec2>& pts, Color c, float thickness) {
  for (std::size_t i = 0; i < pts.size(); ++i)
    DrawLine(pts[i], pts[(i + 1) % pts.size()], c, thickness);
}

}  // namespace sl
