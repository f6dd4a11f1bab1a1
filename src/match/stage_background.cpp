#include "match/stage_background.h"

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

const StageLook& StageBackground::look() const {
  static const StageLook empty;
  return look_ ? *look_ : empty;
}

namespace {

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void StageBackground::Draw(Canvas& canvas, const Camera2D& camera) const {
  if (!visible) return;
  const StageLook& l = look();
  const int w = canvas.width(), h = canvas.height();
  // The sky spans the whole screen, above and beside the camera's view alike.
  const Rect port{0, 0, static_cast<float>(w), static_cast<float>(h)};
  constexpr int kBands = 24;
  for (int i = 0; i < kBands; ++i) {
    const float t = (i + 0.5f) / kBands;
    canvas.FillRect({port.x, port.y + port.h * i / kBands, port.w, port.h / kBands + 1},
                    Mix(l.skyBottom, l.skyTop, t));
  }
  const Vec3 centre = gameObject() ? gameObject()->transform.position() : Vec3{};
  const Vec3 scale = gameObject() ? gameObject()->transform.lossyScale() : Vec3{1, 1, 1};
  const float camX = camera.gameObject() ? camera.gameObject()->transform.position().x : 0;
  const float ppu = camera.PixelsPerUnit(w, h);
  for (const StageLayer& layer : l.layers) {
    // A far layer slides along with the camera by the part of its motion it does not follow.
    const float shift = camX * (1 - layer.parallax);
    auto at = [&](Vec2 p) {
      return camera.WorldToScreen({centre.x + shift + p.x * scale.x, centre.y + p.y * scale.y, 0},
                                  w, h);
    };
    for (const StageShape& s : layer.shapes) {
      const Color c{s.color.r, s.color.g, s.color.b, s.color.a * alpha};
      switch (s.kind) {
        case StageShape::Kind::Rect: {
          const Vec2 lo = at(s.points[0]);
          canvas.FillRect(
              {lo.x, lo.y, s.points[1].x * scale.x * ppu, s.points[1].y * scale.y * ppu}, c);
          break;
        }
        case StageShape::Kind::Circle:
          canvas.FillCircle(at(s.points[0]), s.points[1].x * scale.x * ppu, c);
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
}

}  // namespace sl
