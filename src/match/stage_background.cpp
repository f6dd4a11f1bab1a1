/*
 * Turns a stage's XML element into a look and paints it on each Draw. Loading parses into a local
 * look and installs it only after the size check, so a failed load leaves the earlier look in
 * place. Drawing fills the sky first, then takes the layers in stored order, so later shapes cover
 * earlier ones.
 */
#include "match/stage_background.h"

#include "match/stage_paint.h"
#include "platform/camera.h"
#include "platform/render.h"

namespace sl {

SL_DEFINE_COMPONENT(StageBackground) {
  b.LoadData([](StageBackground& s, const pugi::xml_node& node, std::string& error) {
    StageLook look;
    if (!ParseStageLook(node, look, error)) return false;
    if (s.size.x <= 0 || s.size.y <= 0) {
      error = "size must be above 0 in both directions (the width is the stage's extent)";
      return false;
    }
    s.SetLook(std::move(look));
    return true;
  });
}

// Until a look is set this returns a shared empty one, so Draw needs no null check and paints no
// layers.
const StageLook& StageBackground::look() const {
  static const StageLook empty;
  return look_ ? *look_ : empty;
}

void StageBackground::Draw(Canvas& canvas, const Camera2D& camera) const {
  if (!visible) return;
  const StageLook& l = look();
  const int w = canvas.width(), h = canvas.height();
  // The sky spans the whole screen, above and beside the camera's view alike.
  const Rect port{0, 0, static_cast<float>(w), static_cast<float>(h)};
  PaintSky(canvas, port, l.skyBottom, l.skyTop, 24);
  const Vec3 centre = gameObject() ? gameObject()->transform.position() : Vec3{};
  const Vec3 scale = gameObject() ? gameObject()->transform.lossyScale() : Vec3{1, 1, 1};
  const float camX = camera.gameObject() ? camera.gameObject()->transform.position().x : 0;
  const float ppu = camera.PixelsPerUnit(w, h);
  for (const StageLayer& layer : l.layers) {
    // A far layer slides along with the camera by the part of its motion it does not follow.
    const float shift = camX * (1 - layer.parallax);
    // With the camera at x = 10 and parallax 0.3 the shift is 7, so the layer seems to move 3
    // metres on screen.
    auto at = [&](Vec2 p) {
      return camera.WorldToScreen({centre.x + shift + p.x * scale.x, centre.y + p.y * scale.y, 0},
                                  w, h);
    };
    auto size = [&](Vec2 d) { return Vec2{d.x * scale.x * ppu, d.y * scale.y * ppu}; };
    // Uses the x scale alone, so a circle stays round under uneven scaling.
    auto radius = [&](float r) { return r * scale.x * ppu; };
    for (const StageShape& s : layer.shapes)
      PaintStageShape(canvas, s, at, size, radius,
                      {s.color.r, s.color.g, s.color.b, s.color.a * alpha});
  }
}

}  // namespace sl
