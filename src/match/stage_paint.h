// Paints a stage look onto a canvas wherever one is shown (the battle's backdrop, the menus'
// stage previews, the tutorial's pictures): the sky's bands and each layer's shapes, placed
// by the caller's own mapping from the look's metres to pixels.
#pragma once
#include <vector>

#include "match/stage_look.h"
#include "platform/render.h"

namespace sl {

// bands horizontal bands from the bottom colour to the top one, seen through tint.
void PaintSky(Canvas& canvas, const Rect& r, Color bottom, Color top, int bands, Color tint = {});

// One shape in colour c. at maps a point of the look to the canvas, size a rectangle's size
// and radius a circle's radius to pixels.
template <class At, class Size, class Radius>
void PaintStageShape(Canvas& canvas, const StageShape& s, At at, Size size, Radius radius,
                     Color c) {
  switch (s.kind) {
    case StageShape::Kind::Rect: {
      const Vec2 lo = at(s.points[0]);
      const Vec2 wh = size(s.points[1]);
      canvas.FillRect({lo.x, lo.y, wh.x, wh.y}, c);
      break;
    }
    case StageShape::Kind::Circle:
      canvas.FillCircle(at(s.points[0]), radius(s.points[1].x), c);
      break;
    case StageShape::Kind::Polygon: {
      std::vector<Vec2> pts;
      for (Vec2 p : s.points) pts.push_back(at(p));
      canvas.FillPolygon(pts, c);
      break;
    }
  }
}

}  // namespace sl
