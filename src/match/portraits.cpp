#include "match/portraits.h"

#include <algorithm>

#include "fighter/figure_painter.h"
#include "platform/animator.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui/pictures.h"

namespace sl {

namespace {

constexpr char kHeadPart[] = "head";
// Of the picture's height: the head (head and shoulders show), or the whole figure's top.
constexpr float kHeadShare = 0.38f;
constexpr float kTopShare = 0.8f / 0.45f;
constexpr float kMargin = 0.1f;  // above the top

}  // namespace

void DrawPortrait(Canvas& canvas, const Figure& figure, const Pose& pose, const Rect& r,
                  Color tint) {
  const std::vector<PlacedPart> placed = PlaceFigure(figure, pose);
  if (placed.empty() || r.w <= 0 || r.h <= 0) return;
  // Framed on the head when the figure has one, so that a long weapon never shrinks the
  // face; else on the top of the whole figure.
  FigureBounds focus = BoundsOf(placed);
  float share = kTopShare;
  for (const PlacedPart& p : placed)
    if (p.part->name == kHeadPart && p.visible) focus = BoundsOf({p}), share = kHeadShare;
  const float focusH = focus.max.y - focus.min.y;
  if (!(focusH > 0)) return;
  const float scale = r.h * share / focusH;
  const Vec2 top{(focus.min.x + focus.max.x) / 2, focus.max.y};
  const Vec2 anchor{r.x + r.w / 2, r.y + r.h * (1 - kMargin)};
  canvas.PushClip(r);
  for (const PlacedPart& p : placed) {
    if (!p.visible) continue;
    std::vector<Vec2> outline = PartOutline(p);
    for (Vec2& q : outline)
      q = {anchor.x + (q.x - top.x) * scale, anchor.y + (q.y - top.y) * scale};
    if (outline.size() < 3) continue;
    const Color c = Tinted(p.color, tint);
    canvas.FillPolygon(outline, c);
    // The same dark edge as in the battle, so the portrait reads as the fighter.
    canvas.DrawPolygon(outline, {c.r * 0.25f, c.g * 0.25f, c.b * 0.3f, c.a},
                       std::clamp(scale * 0.008f, 1.0f, 3.0f));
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
    std::shared_ptr<const Figure> shared = figure->figure();
    const std::string name = PortraitName(root->name);
    RegisterPicture(name, [shared, pose](Canvas& canvas, const Rect& r, Color tint) {
      DrawPortrait(canvas, *shared, pose, r, tint);
    });
    names.push_back(name);
    if (!shared->secondPalette.empty()) {
      auto second = std::make_shared<const Figure>(InSecondPalette(*shared));
      RegisterPicture(name + kSecondPaletteSuffix,
                      [second, pose](Canvas& canvas, const Rect& r, Color tint) {
                        DrawPortrait(canvas, *second, pose, r, tint);
                      });
    }
  }
  return names;
}

}  // namespace sl
