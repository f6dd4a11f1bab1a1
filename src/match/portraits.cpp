#include "match/portraits.h"

#include <algorithm>
#include <mutex>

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

PortraitShape ShapePortrait(const Figure& figure, const Pose& pose) {
  PortraitShape shape;
  const std::vector<PlacedPart> placed = PlaceFigure(figure, pose);
  if (placed.empty()) return shape;
  // Framed on the head when the figure has one, so that a long weapon never shrinks the
  // face; else on the top of the whole figure.
  FigureBounds focus = BoundsOf(placed);
  shape.share = kTopShare;
  for (const PlacedPart& p : placed)
    if (p.part->name == kHeadPart && p.visible) focus = BoundsOf({p}), shape.share = kHeadShare;
  shape.focusHeight = focus.max.y - focus.min.y;
  shape.top = {(focus.min.x + focus.max.x) / 2, focus.max.y};
  for (const PlacedPart& p : placed) {
    if (!p.visible) continue;
    std::vector<Vec2> outline = PartOutline(p);
    if (outline.size() < 3) continue;
    shape.parts.push_back({std::move(outline), p.color});
  }
  return shape;
}

void DrawPortrait(Canvas& canvas, const PortraitShape& shape, const Rect& r, Color tint) {
  if (r.w <= 0 || r.h <= 0) return;
  if (!(shape.focusHeight > 0)) return;
  const float scale = r.h * shape.share / shape.focusHeight;
  const Vec2 top = shape.top;
  const Vec2 anchor{r.x + r.w / 2, r.y + r.h * (1 - kMargin)};
  thread_local std::vector<Vec2> outline;  // kept: the HUD draws portraits every frame
  canvas.PushClip(r);
  for (const PortraitShape::Part& part : shape.parts) {
    outline.resize(part.outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Vec2 q = part.outline[i];
      outline[i] = {anchor.x + (q.x - top.x) * scale, anchor.y + (q.y - top.y) * scale};
    }
    const Color c = Tinted(part.color, tint);
    canvas.FillPolygon(outline, c);
    // The same dark edge as in the battle, so the portrait reads as the fighter.
    canvas.DrawPolygon(outline, {c.r * 0.25f, c.g * 0.25f, c.b * 0.3f, c.a},
                       std::clamp(scale * 0.008f, 1.0f, 3.0f));
  }
  canvas.PopClip();
}

void DrawPortrait(Canvas& canvas, const Figure& figure, const Pose& pose, const Rect& r,
                  Color tint) {
  DrawPortrait(canvas, ShapePortrait(figure, pose), r, tint);
}

namespace {

// A registered portrait: its parts are placed and outlined on its first draw only (the
// pose never changes), so loading pays nothing and each later frame only scales them.
class CachedPortrait {
 public:
  CachedPortrait(std::shared_ptr<const Figure> figure, Pose pose)
      : figure_(std::move(figure)), pose_(std::move(pose)) {}
  void Draw(Canvas& canvas, const Rect& r, Color tint) {
    std::call_once(shaped_, [this] { shape_ = ShapePortrait(*figure_, pose_); });
    DrawPortrait(canvas, shape_, r, tint);
  }

 private:
  std::shared_ptr<const Figure> figure_;
  Pose pose_;
  std::once_flag shaped_;
  PortraitShape shape_;
};

void RegisterPortrait(const std::string& name, std::shared_ptr<const Figure> figure,
                      const Pose& pose) {
  auto cached = std::make_shared<CachedPortrait>(std::move(figure), pose);
  RegisterPicture(
      name, [cached](Canvas& canvas, const Rect& r, Color tint) { cached->Draw(canvas, r, tint); });
}

}  // namespace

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
    RegisterPortrait(name, shared, pose);
    names.push_back(name);
    if (!shared->secondPalette.empty()) {
      auto second = std::make_shared<const Figure>(InSecondPalette(*shared));
      RegisterPortrait(name + kSecondPaletteSuffix, second, pose);
    }
  }
  return names;
}

}  // namespace sl
