/*
 * Paints a skill object as coloured polygons built from its figure and the animator's current
 * pose. Draw places the parts once, then paints three layers from back to front: trail copies,
 * glow, and the parts with their outlines. All three go through the same local-to-screen mapping,
 * so tilt, facing and camera zoom apply to them alike. The figure is shared and constant, and
 * nothing is drawn until one has been loaded or set.
 */
#include "skills/skill_figure.h"

#include <algorithm>

#include "fighter/figure_painter.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/render.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillFigure) {
  b.Field("glow", &SkillFigure::glow)
      .Field("glowColor", &SkillFigure::glowColor)
      .Field("trail", &SkillFigure::trail)
      .Field("trailCopies", &SkillFigure::trailCopies)
      .Field("stillStates", &SkillFigure::stillStates);
  b.CheckValues([](const SkillFigure& f, std::vector<ClassInfo::ValueFault>& out) {
    Color c;
    if (!ParseHexColor(f.glowColor.c_str(), c))
      out.push_back(
          {"glowColor", "glowColor \"" + f.glowColor + "\" is not \"#rrggbb\" or \"#rrggbbaa\""});
  });
  // Parses into a fresh figure and swaps it in on success, so a failed load leaves the earlier
  // figure in place.
  b.LoadData([](SkillFigure& f, const pugi::xml_node& node, std::string& error) {
    auto figure = std::make_shared<Figure>();
    if (!ParseFigure(node, *figure, error)) return false;
    f.figure_ = std::move(figure);
    return true;
  });
}

namespace {

// One part's outline grown by `grow` metres on every side.
std::vector<Vec2> Grown(const PlacedPart& p, float grow) {
  std::vector<Vec2> pts = PartOutline(p);
  if (grow <= 0 || pts.empty()) return pts;
  // Pushes points away from their average: one 0.5 from the centre with grow 0.1 gets 0.1 / 0.5 =
  // 0.2 of its offset added and ends 0.6 away. A point on the centre has no direction and stays
  // put.
  Vec2 c;
  for (Vec2 q : pts) c += q;
  c = c * (1.0f / static_cast<float>(pts.size()));
  for (Vec2& q : pts) {
    const Vec2 d = q - c;
    const float l = d.Length();
    if (l > 0) q = q + d * (grow / l);
  }
  return pts;
}

}  // namespace

void SkillFigure::Draw(Canvas& canvas, const Camera2D& camera) const {
  const GameObject* obj = gameObject();
  if (!figure_ || !obj) return;
  const Animator* anim = obj->GetComponent<Animator>();
  const std::vector<PlacedPart> placed = PlaceFigure(*figure_, anim ? anim->CurrentPose() : Pose{});
  const int w = canvas.width(), h = canvas.height();
  const float edge = std::max(1.0f, camera.PixelsPerUnit(w, h) * 0.014f);
  const Transform& t = obj->transform;
  // back is taken off in local x before the transform, so the trail lies behind the object
  // whichever way it faces.
  auto toScreen = [&](const std::vector<Vec2>& pts, float back) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 q : pts)
      out.push_back(camera.WorldToScreen(t.TransformPoint({q.x - back, q.y, 0}), w, h));
    return out;
  };
  // The trail first, oldest (faintest) copy furthest behind; a burst stands still.
  const int copies = std::clamp(trailCopies, 0, 8);
  const bool still = anim && std::find(stillStates.begin(), stillStates.end(),
                                       anim->currentState()) != stillStates.end();
  if (trail > 0 && !still)
    for (int k = copies; k >= 1; --k) {
      // With 3 copies, k = 3, 2, 1 gives fades 0.125, 0.25 and 0.375; a trail of 0.6 puts them
      // 0.6, 0.4 and 0.2 behind.
      const float fade = 0.5f * (1.0f - static_cast<float>(k) / static_cast<float>(copies + 1));
      for (const PlacedPart& p : placed) {
        if (!p.visible || p.color.a <= 0) continue;
        canvas.FillPolygon(toScreen(PartOutline(p), trail * k / copies),
                           {p.color.r, p.color.g, p.color.b, p.color.a * fade});
      }
    }
  Color halo{1, 1, 1, 0.35f};
  ParseHexColor(glowColor.c_str(), halo);  // checked at load; a bad one stays faint white
  if (glow > 0)
    for (const PlacedPart& p : placed) {
      if (!p.visible || p.color.a <= 0) continue;
      canvas.FillPolygon(toScreen(Grown(p, glow), 0), {halo.r, halo.g, halo.b, halo.a * p.color.a});
    }
  for (const PlacedPart& p : placed) {
    if (!p.visible || p.color.a <= 0) continue;
    const std::vector<Vec2> screen = toScreen(PartOutline(p), 0);
    canvas.FillPolygon(screen, p.color);
    canvas.DrawPolygon(screen, {p.color.r * 0.35f, p.color.g * 0.3f, p.color.b * 0.3f, p.color.a},
                       edge);
  }
}

}  // namespace sl
