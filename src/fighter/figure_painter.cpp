#include "fighter/figure_painter.h"

#include <cmath>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/scene_painter.h"

namespace sl {

namespace {

constexpr float kDegToRad = 3.14159265f / 180;

Vec2 Turn(Vec2 v, float degrees) {
  const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

void AddArc(std::vector<Vec2>& out, Vec2 centre, float rx, float ry, float from, float to,
            int steps) {
  for (int k = 0; k <= steps; ++k) {
    const float a = (from + (to - from) * k / steps) * kDegToRad;
    out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
}

const bool kRegistered = [] {
  RegisterLayerPainter("Fighter",
                       [](Canvas& canvas, const Camera2D& camera) { DrawFigures(canvas, camera); });
  return true;
}();

}  // namespace

std::vector<Vec2> PartOutline(const PlacedPart& p) {
  const FigurePart& part = *p.part;
  std::vector<Vec2> local;  // around the shape's own centre, unturned
  if (part.shape == PartShape::Polygon) {
    for (Vec2 q : part.points) local.push_back({q.x * p.scale.x, q.y * p.scale.y});
    std::vector<Vec2> out;
    for (Vec2 q : local) out.push_back(p.joint + Turn(q, p.angle));
    return out;
  }
  const float w = part.size.x * std::fabs(p.scale.x), h = part.size.y * std::fabs(p.scale.y);
  switch (part.shape) {
    case PartShape::Box:
      local = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
      break;
    case PartShape::Ellipse:
      AddArc(local, {0, 0}, w / 2, h / 2, 0, 360, 20);
      local.pop_back();
      break;
    case PartShape::Capsule:
      if (h >= w) {
        const float r = w / 2;
        AddArc(local, {0, h / 2 - r}, r, r, 0, 180, 8);
        AddArc(local, {0, -h / 2 + r}, r, r, 180, 360, 8);
      } else {
        const float r = h / 2;
        AddArc(local, {w / 2 - r, 0}, r, r, -90, 90, 8);
        AddArc(local, {-w / 2 + r, 0}, r, r, 90, 270, 8);
      }
      break;
    case PartShape::Polygon:
      break;
  }
  std::vector<Vec2> out;
  for (Vec2 q : local) out.push_back(p.centre + Turn(q, p.angle));
  return out;
}

void DrawFigure(Canvas& canvas, const Camera2D& camera, const FighterFigure& ff) {
  if (!ff.figure() || !ff.gameObject()) return;
  const GameObject& obj = *ff.gameObject();
  const Animator* anim = obj.GetComponent<Animator>();
  const std::vector<PlacedPart> placed =
      PlaceFigure(*ff.figure(), anim ? anim->CurrentPose() : Pose{});
  const int w = canvas.width(), h = canvas.height();
  const float edge = std::max(1.0f, camera.PixelsPerUnit(w, h) * 0.018f);
  for (const PlacedPart& p : placed) {
    if (!p.visible || p.color.a <= 0) continue;
    std::vector<Vec2> screen;
    for (Vec2 q : PartOutline(p))
      screen.push_back(camera.WorldToScreen(obj.transform.TransformPoint({q.x, q.y, 0}), w, h));
    canvas.FillPolygon(screen, p.color);
    canvas.DrawPolygon(screen, {p.color.r * 0.25f, p.color.g * 0.25f, p.color.b * 0.3f, p.color.a},
                       edge);
  }
}

void DrawFigures(Canvas& canvas, const Camera2D& camera) {
  if (!Engine::HasCurrent()) return;
  Engine::Current().ForEachLive([&](Component& c) {
    if (auto* f = dynamic_cast<FighterFigure*>(&c); f && f->isActiveAndEnabled())
      DrawFigure(canvas, camera, *f);
  });
}

}  // namespace sl
