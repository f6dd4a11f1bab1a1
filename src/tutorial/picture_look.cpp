/*
 * Turns a component's XML into a named picture: the loader reads name, size and shapes, Register
 * stores a drawing function under the name, and Draw maps the shapes onto whatever rectangle it is
 * given. The parsed look lives in that function, not in the component.
 */
#include "tutorial/picture_look.h"

#include <pugixml.hpp>

#include "match/stage_look.h"
#include "match/stage_paint.h"
#include "platform/data/numbers.h"
#include "platform/render.h"
#include "platform/ui/pictures.h"

namespace sl {

namespace {

void Draw(const StageLook& look, Vec3 size, Canvas& canvas, const Rect& r, Color tint) {
  if (look.skyTop.a > 0 || look.skyBottom.a > 0)
    PaintSky(canvas, r, look.skyBottom, look.skyTop, 16, tint);
  const float sx = r.w / size.x, sy = r.h / size.y;
  auto at = [&](Vec2 p) { return Vec2{r.x + p.x * sx, r.y + p.y * sy}; };
  auto extent = [&](Vec2 d) { return Vec2{d.x * sx, d.y * sy}; };
  // Points and extents stretch with the widget, but a radius takes the smaller scale so that
  // circles stay round and fit. A 16 by 9 frame in a 320 by 90 rectangle has scales 20 and 10, so
  // radius 2 becomes 20.
  auto radius = [&](float rad) { return rad * std::min(sx, sy); };
  for (const StageLayer& layer : look.layers)
    for (const StageShape& s : layer.shapes)
      PaintStageShape(canvas, s, at, extent, radius, Tinted(s.color, tint));
}

bool ReadSize(const pugi::xml_node& node, Vec3& size, std::string& error) {
  const pugi::xml_attribute a = node.attribute("size");
  if (!a) return true;
  const std::optional<std::vector<float>> wh = ParseFloats(a.value());
  // Draw divides by both numbers, so zero must not pass; the negated test also turns away NaN.
  if (!wh || wh->size() != 2 || !((*wh)[0] > 0) || !((*wh)[1] > 0)) {
    error = std::string("size '") + a.value() + "' must be two numbers above 0";
    return false;
  }
  size = {(*wh)[0], (*wh)[1], 0};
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
    // Comes last, so a node with an error registers nothing.
    PictureLook::Register(name, size, std::move(look));
    return true;
  });
}

void PictureLook::Register(const std::string& name, Vec3 size,
                           std::shared_ptr<const StageLook> look) {
  // The copied shared_ptr keeps the look alive for as long as the picture stays registered.
  RegisterPicture(name, [look, size](Canvas& canvas, const Rect& r, Color tint) {
    Draw(*look, size, canvas, r, tint);
  });
}

}  // namespace sl
