// Draws Oskel's palm strikes where they land: for a moment after each strike an open palm and
// the wave it pushes stand at the ray's reach, with a streak back to his hand, so a blow that
// meets nobody still shows how far it went. Drawing only: it reads the strikes' marks.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/scene_painter.h"
#include "skills/catalogue/oskel64_combo.h"
#include "skills/catalogue/oskel_hoi_thien.h"

namespace sl {

namespace {

constexpr float kShown = 0.16f;  // seconds a palm stays
constexpr float kDegToRad = 3.14159265f / 180;

void DrawPalm(Canvas& canvas, const Camera2D& camera, const PalmMark& mark, float u) {
  const int w = canvas.width(), h = canvas.height();
  const float ppu = camera.PixelsPerUnit(w, h);
  const float fade = 1 - u;
  const float size = (mark.strong ? 1.9f : 1.5f) * (0.85f + 0.35f * u);
  const Vec2 reach{mark.from.x + mark.direction * mark.length, mark.from.y};
  // Local x points along the blow, y up; both in metres around the reach.
  auto at = [&](float x, float y) {
    return camera.WorldToScreen({reach.x + mark.direction * x * size, reach.y + y * size, 0}, w, h);
  };
  const Color glow{1, 0.9f, 0.55f, 0.85f * fade}, rim{0.55f, 0.35f, 0.08f, 0.9f * fade};

  // The streak from the hand to the reach, brightest where it lands.
  const Vec2 hand = camera.WorldToScreen({mark.from.x, mark.from.y, 0}, w, h);
  canvas.DrawLine(hand, at(-0.1f, 0), {1, 0.95f, 0.75f, 0.45f * fade}, std::max(2.0f, ppu * 0.05f));

  // The wave pushed ahead: arcs opening away from the palm, moving on as they fade.
  for (int k = 0; k < 3; ++k) {
    const float x = 0.14f + 0.11f * k + 0.3f * u, r = 0.22f + 0.08f * k;
    std::vector<Vec2> arc;
    for (int s = 0; s <= 10; ++s) {
      const float a = (-65 + 13 * s) * kDegToRad;
      arc.push_back(at(x - r + r * std::cos(a), r * std::sin(a)));
    }
    for (std::size_t s = 0; s + 1 < arc.size(); ++s)
      canvas.DrawLine(arc[s], arc[s + 1], {1, 0.92f, 0.6f, 0.8f * fade * (1 - 0.25f * k)},
                      std::max(2.0f, ppu * (0.05f - 0.01f * k)));
  }

  // The open palm, fingers up, thumb towards the caster.
  std::vector<Vec2> palm;
  for (int s = 0; s < 16; ++s) {
    const float a = s * 22.5f * kDegToRad;
    palm.push_back(at(0.11f * std::cos(a), -0.02f + 0.13f * std::sin(a)));
  }
  canvas.FillPolygon(palm, glow);
  canvas.DrawPolygon(palm, rim, std::max(1.0f, ppu * 0.015f));
  for (int k = 0; k < 4; ++k) {
    const float x = -0.075f + 0.05f * k, top = 0.3f - std::fabs(k - 1.5f) * 0.04f;
    const std::vector<Vec2> finger{at(x - 0.021f, 0.06f), at(x + 0.021f, 0.06f),
                                   at(x * 1.2f + 0.018f, top), at(x * 1.2f - 0.018f, top)};
    canvas.FillPolygon(finger, glow);
    canvas.DrawPolygon(finger, rim, std::max(1.0f, ppu * 0.012f));
  }
  const std::vector<Vec2> thumb{at(-0.1f, 0.0f), at(-0.07f, -0.05f), at(-0.2f, 0.1f),
                                at(-0.22f, 0.06f)};
  canvas.FillPolygon(thumb, glow);
  canvas.DrawPolygon(thumb, rim, std::max(1.0f, ppu * 0.012f));
}

void DrawPalmMarks(Canvas& canvas, const Camera2D& camera) {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  const double now = engine.time();
  auto draw = [&](const Component& c, const PalmMark& mark) {
    if (!c.isActiveAndEnabled() || mark.at < 0) return;
    const double age = now - mark.at;
    if (age < 0 || age >= kShown) return;
    DrawPalm(canvas, camera, mark, static_cast<float>(age / kShown));
  };
  engine.ForEachLiveOf<OskelHoiThien>([&](OskelHoiThien& s) { draw(s, s.mark); });
  engine.ForEachLiveOf<Oskel64Combo>([&](Oskel64Combo& s) { draw(s, s.mark); });
}

const bool kRegistered = [] {
  RegisterLayerPainter("Skill", DrawPalmMarks);
  return true;
}();

}  // namespace

}  // namespace sl
