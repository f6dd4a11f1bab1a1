/*
 * Draws the menu's signs and stage previews from shapes in code and registers each drawing
 * function under a picture name. RegisterMenuPictures registers the fixed signs first, then the
 * fighters' portraits, then one preview for each template root that has a StageBackground. The
 * drawing functions fit themselves to the rectangle they are given and multiply their colours
 * through Tinted, so one registration serves any size and tint.
 */
#include "match/menu_pictures.h"

#include <cmath>
#include <memory>

#include "match/portraits.h"
#include "match/stage_background.h"
#include "match/stage_paint.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui/pictures.h"

namespace sl {

namespace {

constexpr float kPi = 3.14159265358979f;
// The part of a stage a preview shows, in metres: the floor and what stands behind it.
constexpr float kPreviewBottom = -1.2f;
constexpr float kPreviewHeight = 9.0f;

// The height sets the scale: a rectangle 90 high gives 10 units per metre, puts stage height 0 at
// 12 above its bottom edge and shows up to 7.8 m. Stage x = 0 falls on the middle, and the width
// shows as much as fits. Shapes can reach past that, hence the clip, which must be popped again.
void DrawStagePreview(Canvas& canvas, const StageLook& look, const Rect& r, Color tint) {
  canvas.PushClip(r);
  PaintSky(canvas, r, look.skyBottom, look.skyTop, 16, tint);
  const float ppm = r.h / kPreviewHeight;
  const Vec2 origin{r.x + r.w / 2, r.y - kPreviewBottom * ppm};
  auto at = [&](Vec2 p) { return Vec2{origin.x + p.x * ppm, origin.y + p.y * ppm}; };
  auto size = [&](Vec2 d) { return Vec2{d.x * ppm, d.y * ppm}; };
  auto radius = [&](float rad) { return rad * ppm; };
  // Layers are painted in list order, so later ones cover earlier ones.
  for (const StageLayer& layer : look.layers)
    for (const StageShape& s : layer.shapes)
      PaintStageShape(canvas, s, at, size, radius, Tinted(s.color, tint));
  canvas.PopClip();
}

std::vector<Vec2> Star(Vec2 c, float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, starting straight up; even ones lie on the outer radius and
    // odd ones on the inner, which gives five points.
    const float a = kPi / 2 + kPi * static_cast<float>(i) / 5;
    const float rad = i % 2 == 0 ? outer : inner;
    pts.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
  }
  return pts;
}

void DrawCoin(Canvas& canvas, const Rect& r, Color tint) {
  const float rad = std::min(r.w, r.h) / 2;
  canvas.FillCircle(r.center(), rad, Tinted({0.78f, 0.55f, 0.1f, 1}, tint));
  canvas.FillCircle(r.center(), rad * 0.8f, Tinted({1, 0.8f, 0.25f, 1}, tint));
  canvas.FillRect(Rect::FromCenter(r.center(), {rad * 0.25f, rad * 0.9f}),
                  Tinted({0.85f, 0.6f, 0.12f, 1}, tint));
}

void DrawStar(Canvas& canvas, const Rect& r, Color tint) {
  const float rad = std::min(r.w, r.h) / 2;
  canvas.FillPolygon(Star(r.center(), rad, rad * 0.45f), Tinted({0.6f, 0.85f, 1, 1}, tint));
}

void DrawLock(Canvas& canvas, const Rect& r, Color tint) {
  const float s = std::min(r.w, r.h);
  const Vec2 c = r.center();
  const Color metal = Tinted({0.85f, 0.85f, 0.9f, 1}, tint);
  // The shackle: a ring whose lower half the body hides.
  canvas.FillCircle({c.x, c.y + s * 0.12f}, s * 0.28f, metal);
  // The hole is a dark disc, not a gap, so it must come after the metal disc and before the body.
  canvas.FillCircle({c.x, c.y + s * 0.12f}, s * 0.17f, Tinted({0.15f, 0.15f, 0.2f, 1}, tint));
  canvas.FillRect(Rect::FromCenter({c.x, c.y - s * 0.14f}, {s * 0.7f, s * 0.5f}), metal);
  canvas.FillCircle({c.x, c.y - s * 0.12f}, s * 0.07f, Tinted({0.2f, 0.2f, 0.25f, 1}, tint));
}

void DrawEmptyPreview(Canvas& canvas, const Rect& r, Color tint) {
  canvas.FillRect(r, Tinted({0.05f, 0.05f, 0.08f, 1}, tint));
  canvas.DrawText("?", r, r.h * 0.5f, Tinted({0.35f, 0.35f, 0.45f, 1}, tint), TextAlign::Center);
}

void DrawRandomStage(Canvas& canvas, const Rect& r, Color tint) {
  PaintSky(canvas, r, {0.25f, 0.2f, 0.35f, 1}, {0.08f, 0.1f, 0.2f, 1}, 16, tint);
  canvas.DrawText("?", r, r.h * 0.55f, Tinted({1, 0.85f, 0.3f, 1}, tint), TextAlign::Center);
}

}  // namespace

std::vector<std::string> RegisterMenuPictures(const Scene& templates) {
  RegisterPicture(kCoinPicture, DrawCoin);
  RegisterPicture(kStarPicture, DrawStar);
  RegisterPicture(kLockPicture, DrawLock);
  RegisterPicture(kEmptyPreviewPicture, DrawEmptyPreview);
  RegisterPicture(kRandomStagePicture, DrawRandomStage);
  std::vector<std::string> names = RegisterFighterPortraits(templates);
  for (const auto& root : templates.roots()) {
    const StageBackground* stage = root->GetComponent<StageBackground>();
    if (!stage) continue;
    // The picture holds its own copy of the look, so drawing it later does not need the template.
    auto look = std::make_shared<const StageLook>(stage->look());
    const std::string name = kStagePrefix + root->name;
    RegisterPicture(name, [look](Canvas& canvas, const Rect& r, Color tint) {
      DrawStagePreview(canvas, *look, r, tint);
    });
    // The names of the five fixed signs are not returned.
    names.push_back(name);
  }
  return names;
}

}  // namespace sl
