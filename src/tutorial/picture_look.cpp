/*
 * Turns a PictureLook's XML into a picture that can be drawn by name. Loading reads the name and
 * the frame size, has ParseStageLook fill the shapes, and registers a drawing function that shares
 * ownership of the result. Draw paints the sky first and then the layers in order, scaling frame
 * units to the target rectangle and multiplying colours by the tint.
 */
#include "tutorial/picture_look.h"

#include <pugixml.hpp>

#include "match/stage_look.h"
#include "platform/render.h"
#include "platform/ui/pictures.h"

namespace sl {

namespace {

Color Tinted(Color c, Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

void Draw(const StageLook& look, Vec3 size, Canvas& canvas, const Rect& r, Color tint) {
  constexpr int kBands = 16;
  if (look.skyTop.a > 0 || look.skyBottom.a > 0)
    for (int i = 0; i < kBands; ++i) {
      // Each band takes the colour at its middle: the lowest has t = 0.5 / 16, about 0.03, so it
      // is nearly skyBottom.
      const float t = (i + 0.5f) / kBands;
      // The extra unit of height overlaps neighbouring bands, so no gap shows between them.
      canvas.FillRect({r.x, r.y + r.h * i / kBands, r.w, r.h / kBands + 1},
                      Tinted(Mix(look.skyBottom, look.skyTop, t), tint));
    }
  const float sx = r.w / size.x, sy = r.h / size.y;
  auto at = [&](Vec2 p) { return Vec2{r.x + p.x * sx, r.y + p.y * sy}; };
  for (const StageLayer& layer : look.layers)
    for (const StageShape& s : layer.shapes) {
      const Color c = Tinted(s.color, tint);
      switch (s.kind) {
        case StageShape::Kind::Rect: {
          // The second point is a width and height, not a corner, so it is scaled without the
          // rectangle's offset.
          const Vec2 lo = at(s.points[0]);
          canvas.FillRect({lo.x, lo.y, s.points[1].x * sx, s.points[1].y * sy}, c);
          break;
        }
        case StageShape::Kind::Circle:
          // The smaller scale keeps the circle round: with sx 20 and sy 10, a radius of 2 becomes
          // 20.
          canvas.FillCircle(at(s.points[0]), s.points[1].x * std::min(sx, sy), c);
          break;
        case StageShape::Kind::Polygon: {
          std::vector<Vec2> pts;
          for (Vec2 p : s.points) pts.push_back(at(p));
          canvas.FillPolygon(pts, c);
          break;
        }
      }
    }
}

bool ReadSize(const pugi::xml_node& node, Vec3& size, std::string& error) {
  const pugi::xml_attribute a = node.attribute("size");
  // Without the attribute the caller's default size stands.
  if (!a) return true;
  float w = 0, h = 0;
  // Written as not above 0 so that a NaN is turned down too.
  if (std::sscanf(a.value(), "%f %f", &w, &h) != 2 || !(w > 0) || !(h > 0)) {
    error = std::string("size '") + a.value() + "' must be two numbers above 0";
    return false;
  }
  size = {w, h, 0};
  return true;
}

}  // namespace

SL_DEFINE_COMPONENT(PictureLook) {
  b.Field("picture", &PictureLook::picture);
  b.Field("size", &PictureLook::size);
  b.LoadData([](PictureLook&, const pugi::xml_node& node, std::string& error) {
    const std::string name = node.attribute("picture").value();
    if (name.empty()) {
      error = "a PictureLook needs picture=\"name\"";
      return false;
    }
    Vec3 size{16, 9, 0};
    if (!ReadSize(node, size, error)) return false;
    auto look = std::make_shared<StageLook>();
    if (!ParseStageLook(node, *look, error)) return false;
    // Reached only after both parses succeed, so a failed load registers nothing.
    PictureLook::Register(name, size, std::move(look));
    return true;
  });
}

void PictureLook::Register(const std::string& name, Vec3 size,
                           std::shared_ptr<const StageLook> look) {
  RegisterPicture(name, [look, size](Canvas& canvas, const Rect& r, Color tint) {
    Draw(*look, size, canvas, r, tint);
  });
}

}  // namespace sl
