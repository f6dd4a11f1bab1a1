/*
 * Draws a fighter's head and shoulders as a picture and registers one such picture per fighter
 * template. RegisterFighterPortraits takes the figure from each root object, with the first pose
 * of its "Idle" clip if there is one, and hands RegisterPicture a function that calls
 * DrawPortrait. DrawPortrait places the parts by the pose, asks PartOutline for each visible
 * part's outline in figure units, then scales it into the target rectangle and fills it.
 */
#include "menus/portraits.h"

#include <cmath>

#include "fighter/fighter_figure.h"
#include "platform/animator.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui/pictures.h"

namespace sl {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSteps = 16;  // points per half turn of a round end
// The part of the figure a portrait shows, from the top: the head and the shoulders.
constexpr float kShownHeight = 0.45f;
constexpr float kMargin = 0.06f;

Vec2 Rotate(Vec2 v, float degrees) {
  const float a = degrees * kPi / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color Tinted(Color c, Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

}  // namespace

// A polygon's points are measured from the joint, while the other shapes are built around their
// own middle and put at the centre. The scale goes in before the turn, so it acts along the part's
// own axes.
std::vector<Vec2> PartOutline(const PlacedPart& p) {
  const FigurePart& part = *p.part;
  std::vector<Vec2> local;
  if (part.shape == PartShape::Polygon) {
    for (Vec2 q : part.points) local.push_back({q.x * p.scale.x, q.y * p.scale.y});
    std::vector<Vec2> out;
    for (Vec2 q : local) out.push_back(p.joint + Rotate(q, p.angle));
    return out;
  }
  const float w = part.size.x * p.scale.x, h = part.size.y * p.scale.y;
  switch (part.shape) {
    case PartShape::Box:
      local = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
      break;
    case PartShape::Ellipse:
      for (int i = 0; i < 2 * kRoundSteps; ++i) {
        const float a = kPi * static_cast<float>(i) / kRoundSteps;
        local.push_back({w / 2 * std::cos(a), h / 2 * std::sin(a)});
      }
      break;
    case PartShape::Capsule: {
      // Round ends on the longer side; along y when the part is upright.
      const bool upright = h >= w;
      const float radius = (upright ? w : h) / 2;
      // With w = 2 and h = 6 the radius is 1 and the reach 2: each half circle is moved 2 from the
      // middle, and the edges between the two arcs make the straight sides. Equal sides give a
      // reach of 0, a plain circle.
      const float reach = (upright ? h : w) / 2 - radius;
      for (int end = 0; end < 2; ++end) {
        const float sign = end == 0 ? 1.0f : -1.0f;
        for (int i = 0; i <= kRoundSteps; ++i) {
          const float a = kPi * static_cast<float>(i) / kRoundSteps + (end == 0 ? 0 : kPi);
          Vec2 q{radius * std::cos(a), radius * std::sin(a)};
          if (upright)
            q.y += sign * reach;
          else
            q = {q.y + sign * reach, -q.x};  // turned a quarter: ends on x
          local.push_back(q);
        }
      }
      break;
    }
    case PartShape::Polygon:
      break;
  }
  std::vector<Vec2> out;
  out.reserve(local.size());
  for (Vec2 q : local) out.push_back(p.centre + Rotate(q, p.angle));
  return out;
}

void DrawPortrait(Canvas& canvas, const Figure& figure, const Pose& pose, const Rect& r,
                  Color tint) {
  const std::vector<PlacedPart> placed = PlaceFigure(figure, pose);
  if (placed.empty() || r.w <= 0 || r.h <= 0) return;
  const FigureBounds b = BoundsOf(placed);
  const float figureW = b.max.x - b.min.x, figureH = b.max.y - b.min.y;
  if (!(figureW > 0) || !(figureH > 0)) return;
  // The top of the figure fills the picture's width or height, whichever comes first.
  const float shownH = figureH * kShownHeight;
  const float usableW = r.w * (1 - 2 * kMargin), usableH = r.h * (1 - 2 * kMargin);
  // A figure 1 wide and 2 high in a 100 by 100 rectangle shows 0.9 of its height; 88 / 1 is less
  // than 88 / 0.9, so the scale is 88. The 1.2 caps the width that counts, so widely spread arms
  // run out of the picture instead of shrinking the head.
  const float scale = std::min(usableW / std::min(figureW, shownH * 1.2f), usableH / shownH);
  const Vec2 top{(b.min.x + b.max.x) / 2, b.max.y};
  const Vec2 anchor{r.x + r.w / 2, r.y + r.h * (1 - kMargin)};
  // The whole figure is drawn, so the clip is what cuts off everything below the shown part.
  canvas.PushClip(r);
  for (const PlacedPart& p : placed) {
    if (!p.visible) continue;
    std::vector<Vec2> outline = PartOutline(p);
    for (Vec2& q : outline)
      q = {anchor.x + (q.x - top.x) * scale, anchor.y + (q.y - top.y) * scale};
    if (outline.size() >= 3) canvas.FillPolygon(outline, Tinted(p.color, tint));
  }
  canvas.PopClip();
}

std::vector<std::string> RegisterFighterPortraits(const Scene& templates) {
  std::vector<std::string> names;
  for (const auto& root : templates.roots()) {
    const FighterFigure* figure = root->GetComponent<FighterFigure>();
    if (!figure || !figure->figure()) continue;
    Pose pose;
    if (const Animator* animator = root->GetComponent<Animator>())
      if (const auto& controller = animator->controller())
        if (const AnimationClip* idle = controller->Find("Idle")) pose = SamplePose(*idle, 0);
    // The drawing function shares ownership of the figure and has its own copy of the pose, so it
    // does not need the template object to stay alive.
    std::shared_ptr<const Figure> shared = figure->figure();
    const std::string name = PortraitName(root->name);
    RegisterPicture(name, [shared, pose](Canvas& canvas, const Rect& r, Color tint) {
      DrawPortrait(canvas, *shared, pose, r, tint);
    });
    names.push_back(name);
  }
  return names;
}

}  // namespace sl
