#include "fighter/figure_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/scene_painter.h"

namespace sl {

namespace {

constexpr float kDegToRad = 3.14159265f / 180;

void AddArc(std::vector<Vec2>& out, Vec2 centre, float rx, float ry, float from, float to,
            int steps) {
  for (int k = 0; k <= steps; ++k) {
    const float a = (from + (to - from) * k / steps) * kDegToRad;
    out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
}

// The part colour that stands out most (the most saturated): the fighter's aura takes it.
Color AccentOf(const std::vector<PlacedPart>& placed) {
  Color best{0.6f, 0.8f, 1, 1};
  float most = -1;
  for (const PlacedPart& p : placed) {
    const Color c = p.part->color;
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi - lo > most) most = hi - lo, best = c;
  }
  return best;
}

Color Lighter(Color c, float towardsWhite, float alpha) {
  return {c.r + (1 - c.r) * towardsWhite, c.g + (1 - c.g) * towardsWhite,
          c.b + (1 - c.b) * towardsWhite, alpha};
}

std::vector<Vec2> Ellipse(Vec2 c, float rx, float ry, int steps = 28) {
  std::vector<Vec2> out;
  AddArc(out, c, rx, ry, 0, 360, steps);
  out.pop_back();
  return out;
}

// The state signs drawn with a figure: an aura while charging (behind), a guard arc ahead
// while defending and a flash while teleporting (in front).
struct StateSigns {
  const GameObject& obj;
  const Camera2D& camera;
  Canvas& canvas;
  FigureBounds box;
  Vec2 Screen(Vec2 local) const {
    return camera.WorldToScreen(obj.transform.TransformPoint({local.x, local.y, 0}), canvas.width(),
                                canvas.height());
  }
  std::vector<Vec2> Screen(const std::vector<Vec2>& local) const {
    std::vector<Vec2> out;
    for (Vec2 q : local) out.push_back(Screen(q));
    return out;
  }
  Vec2 centre() const { return (box.min + box.max) * 0.5f; }
  Vec2 half() const { return (box.max - box.min) * 0.5f; }

  void Aura(Color accent, float t) {
    const float pulse = 0.5f + 0.5f * std::sin(t * 12);
    for (int ring = 3; ring >= 1; --ring) {
      const float grow = 1 + 0.12f * ring + 0.06f * pulse;
      canvas.FillPolygon(Screen(Ellipse(centre(), half().x * grow + 0.15f, half().y * grow)),
                         Lighter(accent, 0.4f, 0.10f + 0.05f * (3 - ring)));
    }
    // Sparks rising through the aura, each on its own column and pace.
    for (int k = 0; k < 6; ++k) {
      const float phase = std::fmod(t * (0.9f + 0.15f * k) + k * 0.37f, 1.0f);
      const float x = box.min.x + (box.max.x - box.min.x) * std::fmod(0.13f + k * 0.29f, 1.0f);
      const float y = box.min.y + (box.max.y - box.min.y) * phase;
      canvas.DrawLine(
          Screen({x, y}), Screen({x, y + 0.18f}), Lighter(accent, 0.7f, 1 - phase),
          std::max(1.5f, camera.PixelsPerUnit(canvas.width(), canvas.height()) * 0.03f));
    }
  }
  void Guard() {
    // An arc ahead of the fighter (the object's frame faces right; drawing mirrors it).
    std::vector<Vec2> arc;
    const Vec2 c = centre();
    AddArc(arc, {c.x + half().x * 0.2f, c.y}, half().x + 0.35f, half().y * 0.9f, -60, 60, 12);
    AddArc(arc, {c.x + half().x * 0.2f, c.y}, half().x + 0.2f, half().y * 0.8f, 60, -60, 12);
    canvas.FillPolygon(Screen(arc), {0.8f, 0.93f, 1, 0.65f});
  }
  void Flash(float u) {
    const float a = std::max(0.0f, 1 - u);
    canvas.FillPolygon(
        Screen(Ellipse(centre(), half().x * (0.6f + u), half().y * (1.1f + 0.3f * u))),
        {1, 1, 1, 0.55f * a});
    for (int k = -2; k <= 2; ++k) {
      const float x = centre().x + k * half().x * 0.45f;
      canvas.DrawLine(Screen({x, box.min.y - 0.2f}), Screen({x, box.max.y + 0.4f * (1 + u)}),
                      {0.85f, 0.95f, 1, 0.7f * a}, 2);
    }
  }
};

const bool kRegistered = [] {
  RegisterLayerPainter("Fighter",
                       [](Canvas& canvas, const Camera2D& camera) { DrawFigures(canvas, camera); });
  return true;
}();

// A shape's outline around its own centre, unturned: a function of its kind and size only,
// so it is worked out once per size (a pose that scales a part makes a few more).
const std::vector<Vec2>& ShapeOutline(PartShape shape, float w, float h) {
  struct Key {
    PartShape shape;
    float w, h;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      const float w = k.w + 0.0f, h = k.h + 0.0f;  // -0 as 0, as == has it
      std::uint32_t a, b;
      std::memcpy(&a, &w, 4);
      std::memcpy(&b, &h, 4);
      return (std::size_t(a) * 0x9E3779B1u) ^ (std::size_t(b) << 1) ^ std::size_t(k.shape);
    }
  };
  constexpr std::size_t kMaxShapes = 4096;  // forgotten all at once when full
  thread_local std::unordered_map<Key, std::vector<Vec2>, KeyHash> shapes;
  const Key key{shape, w, h};
  if (auto it = shapes.find(key); it != shapes.end()) return it->second;
  if (shapes.size() >= kMaxShapes) shapes.clear();
  std::vector<Vec2>& local = shapes[key];
  switch (shape) {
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
  return local;
}

}  // namespace

void PartOutline(const PlacedPart& p, std::vector<Vec2>& out) {
  out.clear();
  const FigurePart& part = *p.part;
  // Turned about the origin, the angle's sine and cosine worked out once for all points.
  const float c = std::cos(p.angle * kDegToRad), s = std::sin(p.angle * kDegToRad);
  auto place = [&](Vec2 origin, Vec2 v) {
    out.push_back(origin + Vec2{v.x * c - v.y * s, v.x * s + v.y * c});
  };
  if (part.shape == PartShape::Polygon) {
    for (Vec2 q : part.points) place(p.joint, {q.x * p.scale.x, q.y * p.scale.y});
    return;
  }
  const float w = part.size.x * std::fabs(p.scale.x), h = part.size.y * std::fabs(p.scale.y);
  for (Vec2 q : ShapeOutline(part.shape, w, h)) place(p.centre, q);
}

std::vector<Vec2> PartOutline(const PlacedPart& p) {
  std::vector<Vec2> out;
  PartOutline(p, out);
  return out;
}

void DrawFigure(Canvas& canvas, const Camera2D& camera, const FighterFigure& ff) {
  if (!ff.drawn() || !ff.gameObject()) return;
  const GameObject& obj = *ff.gameObject();
  const Animator* anim = obj.GetComponent<Animator>();
  // Kept between frames: drawing a figure makes no new buffers once warm.
  thread_local std::vector<PlacedPart> placed;
  thread_local std::vector<Vec2> outline, screen;
  PlaceFigure(*ff.drawn(), anim ? anim->CurrentPose() : Pose{}, placed);
  const int w = canvas.width(), h = canvas.height();
  const float edge = std::max(1.0f, camera.PixelsPerUnit(w, h) * 0.018f);
  static const std::string kNone;
  const std::string& state = anim ? anim->currentState() : kNone;
  const bool charging = state == "Charge", defending = state == "Defend",
             teleporting = state == "Teleport";
  const FigureBounds box = charging || defending || teleporting ? BoundsOf(placed) : FigureBounds{};
  StateSigns signs{obj, camera, canvas, box};
  if (charging) signs.Aura(AccentOf(placed), anim->time() + anim->loopCount());
  const WorldPose pose = obj.transform.worldPose();
  const Camera2D::ScreenMap toScreen = camera.ScreenMapFor(w, h);
  for (const PlacedPart& p : placed) {
    if (!p.visible || p.color.a <= 0) continue;
    PartOutline(p, outline);
    screen.clear();
    for (Vec2 q : outline) screen.push_back(toScreen(pose.Apply({q.x, q.y, 0})));
    canvas.FillPolygon(screen, p.color);
    canvas.DrawPolygon(screen, {p.color.r * 0.25f, p.color.g * 0.25f, p.color.b * 0.3f, p.color.a},
                       edge);
  }
  if (defending) signs.Guard();
  if (teleporting) signs.Flash(std::min(1.0f, anim->normalizedTime()));
}

void DrawFigures(Canvas& canvas, const Camera2D& camera) {
  if (!Engine::HasCurrent()) return;
  Engine::Current().ForEachLiveOf<FighterFigure>([&](FighterFigure& f) {
    if (f.isActiveAndEnabled()) DrawFigure(canvas, camera, f);
  });
}

}  // namespace sl
