#include "fighter/figure_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "fighter/input_controller.h"
#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/scene_painter.h"

namespace sl {

namespace {

constexpr float kDegToRad = 3.14159265f / 180;

// Appends steps + 1 points, both ends included, so steps must be above 0. A from greater than to
// walks the arc backwards.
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
  // Starts below any real spread, so even a grey first part (spread 0) replaces the default, which
  // is left only for an empty list. On a tie the part drawn earlier wins.
  float most = -1;
  for (const PlacedPart& p : placed) {
    // Reads the part's own colour, not the pose's tinted one, so a tint in the clip does not
    // change the aura.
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
  // The point at 360 degrees repeats the one at 0, and a polygon closes by itself.
  out.pop_back();
  return out;
}

// A part held as a weapon, by its name.
bool IsWeapon(const std::string& name) {
  return name.find("sword") != std::string::npos || name.find("blade") != std::string::npos ||
         name.find("staff") != std::string::npos || name.find("weapon") != std::string::npos;
}

// The state signs drawn with a figure: an aura while charging (behind), a guard arc ahead
// while defending and a flash while teleporting (in front).
struct StateSigns {
  const GameObject& obj;
  const Camera2D& camera;
  Canvas& canvas;
  FigureBounds box;
  float dx = 0;  // the drawing's own shift
  Vec2 Screen(Vec2 local) const {
    const Vec3 world = obj.transform.TransformPoint({local.x, local.y, 0});
    return camera.WorldToScreen({world.x + dx, world.y, world.z}, canvas.width(), canvas.height());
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
  // A skill being cast: a bright ring at the feet and a glow behind, in the fighter's
  // accent, so the caster reads at a glance even when its skill works out of sight.
  void Casting(Color accent, float t) {
    const float u = std::fmod(t * 2.5f, 1.0f);
    canvas.FillPolygon(Screen(Ellipse(centre(), half().x * 1.25f + 0.2f, half().y * 1.08f)),
                       Lighter(accent, 0.6f, 0.22f));
    std::vector<Vec2> ring = Ellipse({centre().x, box.min.y}, half().x * (1.2f + u) + 0.3f, 0.18f);
    ring.push_back(ring.front());
    const float line =
        std::max(2.0f, camera.PixelsPerUnit(canvas.width(), canvas.height()) * 0.05f);
    const std::vector<Vec2> screen = Screen(ring);
    for (std::size_t k = 0; k + 1 < screen.size(); ++k)
      canvas.DrawLine(screen[k], screen[k + 1], Lighter(accent, 0.1f, 0.95f * (1 - u)), line);
  }
  // A fighter high off the floor (thrown, leaping, or lifted out of sight by a skill) leaves
  // a shadow on the floor under it, so where it is and where it will land read at once.
  void Shadow(float floorY) {
    const Vec3 feet = obj.transform.TransformPoint({centre().x, box.min.y, 0});
    const float up = feet.y - floorY;
    if (up < 1.0f) return;
    const float a = std::clamp(0.55f - up * 0.02f, 0.25f, 0.55f);
    const float rx = std::max(0.3f, half().x * 1.3f);
    std::vector<Vec2> ring;
    for (Vec2 q : Ellipse({feet.x + dx, floorY + 0.05f}, rx, 0.12f))
      ring.push_back(camera.WorldToScreen({q.x, q.y, 0}, canvas.width(), canvas.height()));
    canvas.FillPolygon(ring, {0.02f, 0.02f, 0.05f, a});
  }
  // A fighter lifted clean out of the view: a chevron at the top of the view over where it
  // is and a faint column from its shadow up to it, so it reads as gone up, coming back down
  // there, and not as gone.
  void OutOfSight(Color accent, float floorY) {
    const int w = canvas.width(), h = canvas.height();
    const Vec3 feet = obj.transform.TransformPoint({centre().x, box.min.y, 0});
    const Vec2 foot = camera.WorldToScreen({feet.x + dx, feet.y, 0}, w, h);
    const Vec2 floor = camera.WorldToScreen({feet.x + dx, floorY, 0}, w, h);
    const float up = foot.y < floor.y ? -1.0f : 1.0f;  // the screen's way up
    if (up < 0 ? foot.y >= 0 : foot.y <= h) return;    // some of it still shows
    const float ppu = camera.PixelsPerUnit(w, h), x = floor.x;
    const float top = up < 0 ? h * 0.28f : h * 0.72f, size = std::max(10.0f, ppu * 0.4f);
    constexpr int kBands = 8;
    for (int k = 0; k < kBands; ++k) {
      const float y0 = floor.y + (top - floor.y) * k / kBands;
      const float y1 = floor.y + (top - floor.y) * (k + 1) / kBands;
      const float half = size * (0.5f - 0.25f * k / kBands);
      canvas.FillPolygon(
          {{x - half, y0}, {x + half, y0}, {x + half * 0.8f, y1}, {x - half * 0.8f, y1}},
          Lighter(accent, 0.6f, 0.5f * (1 - static_cast<float>(k) / kBands)));
    }
    for (int k = 0; k < 2; ++k) {
      const float y = top + up * size * 0.7f * k;
      const std::vector<Vec2> chevron{{x - size, y},
                                      {x, y + up * size},
                                      {x + size, y},
                                      {x + size, y - up * size * 0.45f},
                                      {x, y + up * size * 0.55f},
                                      {x - size, y - up * size * 0.45f}};
      canvas.FillPolygon(chevron, Lighter(accent, 0.0f, 0.95f - 0.3f * k));
      canvas.DrawPolygon(chevron, {0.05f, 0.05f, 0.08f, 0.9f - 0.3f * k},
                         std::max(1.5f, ppu * 0.025f));
    }
  }
  // The sweep of a blow: each striking end (hands, feet, a held weapon) that moved far within
  // the last moment leaves a fading band along its path, in the fighter's accent. A weapon
  // drawn as a polygon sweeps a whole ribbon instead (WeaponArc).
  void Sweep(const std::vector<PlacedPart>& now, const std::vector<PlacedPart>& before,
             Color accent) {
    const float width =
        std::max(3.0f, camera.PixelsPerUnit(canvas.width(), canvas.height()) * 0.12f);
    for (std::size_t i = 0; i < now.size() && i < before.size(); ++i) {
      const std::string& name = now[i].part->name;
      const bool weapon = IsWeapon(name);
      const bool striking = name.rfind("hand", 0) == 0 || name.rfind("foot", 0) == 0 || weapon;
      if (!striking || !now[i].visible) continue;
      if (weapon && now[i].part->shape == PartShape::Polygon) continue;
      const Vec2 a = before[i].centre, b = now[i].centre;
      const Vec2 d = b - a;
      if (d.x * d.x + d.y * d.y < 0.2f * 0.2f) continue;  // a hand at rest draws nothing
      constexpr int kSteps = 4;
      for (int k = 0; k < kSteps; ++k) {
        const Vec2 p = a + d * (static_cast<float>(k) / kSteps);
        const Vec2 q = a + d * (static_cast<float>(k + 1) / kSteps);
        canvas.DrawLine(Screen(p), Screen(q), Lighter(accent, 0.65f, 0.15f + 0.5f * k / kSteps),
                        width * (0.5f + 0.5f * k / kSteps));
      }
    }
  }
  // A held weapon's cut: the band its blade swept through the last moments (from a third of
  // the way out to the tip), fading with age, and a bright line along the tip's path, so a
  // swing reads as an arc and not as a stick that jumps. ages: older placements, newest first.
  void WeaponArc(const std::vector<PlacedPart>& now,
                 const std::vector<const std::vector<PlacedPart>*>& ages, Color accent) {
    const float ppu = camera.PixelsPerUnit(canvas.width(), canvas.height());
    for (std::size_t i = 0; i < now.size(); ++i) {
      const FigurePart& part = *now[i].part;
      if (!IsWeapon(part.name) || part.shape != PartShape::Polygon || !now[i].visible) continue;
      Vec2 tip;
      for (Vec2 q : part.points)
        if (q.x * q.x + q.y * q.y > tip.x * tip.x + tip.y * tip.y) tip = q;
      auto at = [&](const PlacedPart& p, float along) {
        const Vec2 q{tip.x * along * p.scale.x, tip.y * along * p.scale.y};
        const float c = std::cos(p.angle * kDegToRad), s = std::sin(p.angle * kDegToRad);
        return p.joint + Vec2{q.x * c - q.y * s, q.x * s + q.y * c};
      };
      std::vector<Vec2> inner{at(now[i], 0.33f)}, outer{at(now[i], 1)};
      for (const std::vector<PlacedPart>* placed : ages) {
        if (i >= placed->size() || (*placed)[i].part != &part) break;
        inner.push_back(at((*placed)[i], 0.33f));
        outer.push_back(at((*placed)[i], 1));
      }
      const Vec2 moved = outer.back() - outer.front();
      if (outer.size() < 2 || moved.x * moved.x + moved.y * moved.y < 0.25f * 0.25f) continue;
      const std::size_t n = outer.size() - 1;
      for (std::size_t k = 0; k < n; ++k) {
        const float fresh = 1 - static_cast<float>(k) / static_cast<float>(n);
        canvas.FillPolygon(
            Screen(std::vector<Vec2>{inner[k], outer[k], outer[k + 1], inner[k + 1]}),
            Lighter(accent, 0.45f, 0.12f + 0.45f * fresh));
        canvas.DrawLine(Screen(outer[k]), Screen(outer[k + 1]), {1, 1, 1, 0.3f + 0.6f * fresh},
                        std::max(2.0f, ppu * 0.04f * (0.5f + 0.5f * fresh)));
      }
    }
  }
  // The player's own fighter: a gold arrow over its head.
  void Mine() {
    const float top = box.max.y + 0.25f, s = 0.22f;
    // Upright whatever the facing: drawn in world terms around the head.
    const Vec3 head = obj.transform.TransformPoint({centre().x, top, 0});
    auto at = [&](float x, float y) {
      return camera.WorldToScreen({head.x + dx + x, head.y + y, 0}, canvas.width(),
                                  canvas.height());
    };
    canvas.FillPolygon({at(-s, s * 1.4f), at(s, s * 1.4f), at(0, 0)}, {0.05f, 0.05f, 0.08f, 0.9f});
    canvas.FillPolygon({at(-s * 0.7f, s * 1.25f), at(s * 0.7f, s * 1.25f), at(0, s * 0.2f)},
                       {1, 0.82f, 0.2f, 1});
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

// The initialiser runs during static initialisation, which registers the painter without a call
// from elsewhere.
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

namespace {

bool Acting(const std::string& state) {
  return state.rfind("Skill", 0) == 0 || state.rfind("Attack", 0) == 0 ||
         state.rfind("Atk", 0) == 0 || state == "JumpAttack";
}

void Draw(Canvas& canvas, const Camera2D& camera, const FighterFigure& ff, float dx, bool mine) {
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
  StateSigns signs{obj, camera, canvas, BoundsOf(placed), dx};
  signs.Shadow(0);  // the stages' floor line
  signs.OutOfSight(AccentOf(placed), 0);
  if (state == "Charge") signs.Aura(AccentOf(placed), anim->time() + anim->loopCount());
  if (state.rfind("Skill", 0) == 0) signs.Casting(AccentOf(placed), anim->time());
  if (anim && Acting(state)) {
    // The pose a few moments back: the last is the sweep's start, all of them the weapon's.
    constexpr int kAges = 6;
    constexpr float kSpan = 0.08f;
    thread_local std::vector<PlacedPart> ago[kAges];
    std::vector<const std::vector<PlacedPart>*> ages;
    for (int k = 0; k < kAges; ++k) {
      PlaceFigure(*ff.drawn(), anim->PoseAgo(kSpan * (k + 1) / kAges), ago[k]);
      ages.push_back(&ago[k]);
    }
    const Color accent = AccentOf(placed);
    signs.WeaponArc(placed, ages, accent);
    signs.Sweep(placed, ago[kAges - 1], accent);
  }
  const WorldPose pose = obj.transform.worldPose();
  const Camera2D::ScreenMap toScreen = camera.ScreenMapFor(w, h);
  for (const PlacedPart& p : placed) {
    if (!p.visible || p.color.a <= 0) continue;
    PartOutline(p, outline);
    screen.clear();
    for (Vec2 q : outline) {
      const Vec3 world = pose.Apply({q.x, q.y, 0});
      screen.push_back(toScreen({world.x + dx, world.y, world.z}));
    }
    canvas.FillPolygon(screen, p.color);
    canvas.DrawPolygon(screen, {p.color.r * 0.25f, p.color.g * 0.25f, p.color.b * 0.3f, p.color.a},
                       edge);
  }
  if (state == "Defend") signs.Guard();
  if (state == "Teleport") signs.Flash(std::min(1.0f, anim->normalizedTime()));
  if (mine) signs.Mine();
}

}  // namespace

void DrawFigure(Canvas& canvas, const Camera2D& camera, const FighterFigure& ff, float dx) {
  Draw(canvas, camera, ff, dx, false);
}

std::vector<float> DrawingOffsets(const std::vector<FigureSlot>& slots, float apart) {
  std::vector<float> dx(slots.size(), 0.0f);
  for (std::size_t i = 0; i < slots.size(); ++i)
    for (std::size_t j = i + 1; j < slots.size(); ++j) {
      const float d = slots[j].x - slots[i].x;
      const float lack = apart - std::fabs(d);
      if (lack <= 0) continue;
      // The later one goes right when both stand on one spot.
      const float dir = d >= 0 ? 1.0f : -1.0f;
      dx[i] -= dir * lack / 2;
      dx[j] += dir * lack / 2;
    }
  for (float& v : dx) v = std::clamp(v, -apart / 2, apart / 2);
  return dx;
}

void DrawFigures(Canvas& canvas, const Camera2D& camera) {
  if (!Engine::HasCurrent()) return;
  std::vector<const FighterFigure*> figures;
  std::vector<FigureSlot> slots;
  Engine::Current().ForEachLiveOf<FighterFigure>([&](FighterFigure& f) {
    if (!f.isActiveAndEnabled() || !f.gameObject()) return;
    const Animator* anim = f.gameObject()->GetComponent<Animator>();
    figures.push_back(&f);
    slots.push_back({f.gameObject()->transform.position().x, anim && Acting(anim->currentState())});
  });
  constexpr float kApart = 0.6f;  // metres between two figures' middles, at the least
  const std::vector<float> dx = DrawingOffsets(slots, kApart);
  // The player's own: the one the controls steer, else the only fighter of the player's side
  // (the tutorial's).
  const InputController* controls = InputController::instance.get();
  const GameObject* mine = controls && controls->player ? controls->player->gameObject() : nullptr;
  if (!controls) {
    int players = 0;
    for (const FighterFigure* f : figures)
      if (const auto* p = f->gameObject()->GetComponent<PlayerController>();
          p && p->currentTypeObject == PlayerController::type_object::PLAYER) {
        mine = f->gameObject();
        ++players;
      }
    if (players != 1) mine = nullptr;
  }
  // Those who wait first, then those who act, each in creation order.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < figures.size(); ++i)
      if (slots[i].acting == (pass == 1))
        Draw(canvas, camera, *figures[i], dx[i], figures[i]->gameObject() == mine);
}

}  // namespace sl
