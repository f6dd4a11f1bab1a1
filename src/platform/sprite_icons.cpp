/*
 * Draws small icons and buttons from plain canvas shapes when a sprite name matches one of the
 * built-in ones, with no image data involved. DrawBuiltinSprite is the way in: it tests the name,
 * draws "circle" and "panel" itself, and cuts off a "wide_" or "btn_" prefix so the rest picks the
 * sign laid over the button's body. Sign turns that rest into shapes fitted to a box. Nothing is
 * kept between calls, so the order of canvas calls alone decides what lies on top. Coordinates
 * grow upwards, so a larger y is higher on screen.
 */
#include "platform/sprite_icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sl {

namespace {

constexpr float kTau = 6.2831853f;

// Points given in a unit square (0..1 both ways) placed over r.
std::vector<Vec2> InRect(const Rect& r, std::initializer_list<Vec2> unit) {
  // The unit point (0, 0) lands on the lower-left corner of r and (1, 1) on the upper-right. A box
  // that isn't square stretches the shape, unlike those built from a centre and a size.
  std::vector<Vec2> out;
  for (Vec2 u : unit) out.push_back({r.x + u.x * r.w, r.y + u.y * r.h});
  return out;
}

// Walks round the centre from straight up, switching between the two radii, so the outline has
// twice as many corners as points. Five points give ten corners 36 degrees apart. The outline is
// concave, so FillPolygon must cope with that.
std::vector<Vec2> Star(Vec2 c, float outer, float inner, int points) {
  std::vector<Vec2> out;
  for (int k = 0; k < points * 2; ++k) {
    const float a = kTau / 4 + k * kTau / (points * 2);
    const float rad = k % 2 ? inner : outer;
    out.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
  }
  return out;
}

// Alpha stays as it is, so a scaled colour is darker or brighter but no more see-through. Nothing
// is clamped: 0.7 scaled by 1.6 goes on to the canvas as 1.12.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Declared ahead because WideButton calls it before its definition.
void Sign(Canvas& canvas, const std::string& what, const Rect& box, Color ink);

void RoundButton(Canvas& canvas, const Rect& r, Color tint) {
  const Vec2 c = r.center();
  const float rad = std::min(r.w, r.h) / 2;
  // A dark rim, stronger than the face, keeps a faint button visible on a pale stage.
  canvas.FillCircle(c, rad, {0.04f, 0.05f, 0.08f, std::min(1.0f, tint.a * 1.8f)});
  // Stopping at 0.86 of the radius leaves the outer 14% of the rim showing.
  canvas.FillCircle(c, rad * 0.86f, Scaled(tint, 0.75f));
  // The highlight sits up and to the left. Its centre is about 0.32 rad off and its radius 0.4
  // rad, so it reaches 0.72 rad and stays within the face.
  canvas.FillCircle({c.x - rad * 0.2f, c.y + rad * 0.25f}, rad * 0.4f,
                    {1, 1, 1, tint.a * 0.12f});  // a soft highlight
}

// A ring open at the top right whose end carries an arrow head (refresh, replay).
void RoundArrow(Canvas& canvas, Vec2 c, float s, Color ink) {
  // One closed outline of 30 points: 15 along the outer arc from 36 to about 295 degrees, then 15
  // back along the inner arc. The second loop must run backwards, or the outline would cross
  // itself.
  std::vector<Vec2> ring;
  const float ro = s * 0.42f, ri = s * 0.26f;
  for (int k = 0; k <= 14; ++k) {
    const float a = kTau * (0.1f + 0.72f * k / 14);
    ring.push_back({c.x + ro * std::cos(a), c.y + ro * std::sin(a)});
  }
  for (int k = 14; k >= 0; --k) {
    const float a = kTau * (0.1f + 0.72f * k / 14);
    ring.push_back({c.x + ri * std::cos(a), c.y + ri * std::sin(a)});
  }
  canvas.FillPolygon(ring, ink);
  const float a = kTau * 0.1f;
  // The head is centred at radius 0.34 s, midway between 0.26 and 0.42, so it sits evenly on the
  // band's starting end. It is 0.44 s wide against the band's 0.16 s and points down.
  const Vec2 tip{c.x + 0.34f * s * std::cos(a), c.y + 0.34f * s * std::sin(a)};
  canvas.FillPolygon(
      {{tip.x - 0.22f * s, tip.y}, {tip.x + 0.22f * s, tip.y}, {tip.x, tip.y - 0.24f * s}}, ink);
}

// Two crossed bars of the given half length and half thickness.
void Cross(Canvas& canvas, Vec2 c, float half, float thick, Color ink) {
  for (float sign : {1.0f, -1.0f}) {
    // 0.7071 is the sine and cosine of 45 degrees, so u is half long, n is thick long, and the two
    // stay at right angles for either sign.
    const Vec2 u{0.7071f * half, sign * 0.7071f * half};     // along the bar
    const Vec2 n{-sign * 0.7071f * thick, 0.7071f * thick};  // across it
    canvas.FillPolygon({{c.x - u.x - n.x, c.y - u.y - n.y},
                        {c.x + u.x - n.x, c.y + u.y - n.y},
                        {c.x + u.x + n.x, c.y + u.y + n.y},
                        {c.x - u.x + n.x, c.y - u.y + n.y}},
                       ink);
  }
}

// A wide button: a rounded bar in the tint with its sign in a square at the left end, the
// rest left to a label laid over it.
void WideButton(Canvas& canvas, const std::string& sign, const Rect& r, Color tint) {
  const float rad = std::min(r.h / 2, r.w / 2);
  // Two overlapping rects form a plus that leaves the four corners open, and a circle of radius rr
  // rounds off each. This needs 2 * rr to fit within both sides of b.
  auto bar = [&](const Rect& b, float rr, Color col) {
    canvas.FillRect({b.x + rr, b.y, b.w - 2 * rr, b.h}, col);
    canvas.FillRect({b.x, b.y + rr, b.w, b.h - 2 * rr}, col);
    canvas.FillCircle({b.x + rr, b.y + rr}, rr, col);
    canvas.FillCircle({b.xMax() - rr, b.y + rr}, rr, col);
    canvas.FillCircle({b.x + rr, b.yMax() - rr}, rr, col);
    canvas.FillCircle({b.xMax() - rr, b.yMax() - rr}, rr, col);
  };
  // For a bar 200 by 60, rad is 30, corner 15 and edge 3.6. The darker bar goes down first, and
  // the inset one on top leaves 3.6 of it showing as a border, with inner corners of 13.2.
  const float corner = rad * 0.5f, edge = std::max(2.0f, r.h * 0.06f);
  bar(r, corner, Scaled(tint, 0.45f));
  bar({r.x + edge, r.y + edge, r.w - 2 * edge, r.h - 2 * edge}, corner - edge * 0.5f, tint);
  const float side = r.h * 0.56f;
  const Rect box{r.x + r.h * 0.28f, r.y + (r.h - side) / 2, side, side};
  Sign(canvas, sign, box, {1, 1, 1, tint.a * 0.95f});
}

// Picks the shapes by name and draws nothing for a name it doesn't know, so such a button keeps a
// blank face. Shapes made with InRect follow the box's proportions, while those using c and s keep
// theirs.
void Sign(Canvas& canvas, const std::string& what, const Rect& box, Color ink) {
  const Vec2 c = box.center();
  const float s = std::min(box.w, box.h);
  if (what == "left") {
    canvas.FillPolygon(InRect(box, {{0.2f, 0.5f}, {0.62f, 0.85f}, {0.62f, 0.15f}}), ink);
  } else if (what == "right") {
    canvas.FillPolygon(InRect(box, {{0.8f, 0.5f}, {0.38f, 0.15f}, {0.38f, 0.85f}}), ink);
  } else if (what == "jump") {
    canvas.FillPolygon(InRect(box, {{0.5f, 0.85f}, {0.15f, 0.45f}, {0.85f, 0.45f}}), ink);
    // The shaft reaches up to 0.47 while the head's base is at 0.45, so the overlap leaves no gap
    // between them.
    canvas.FillRect({box.x + 0.38f * box.w, box.y + 0.15f * box.h, 0.24f * box.w, 0.32f * box.h},
                    ink);
  } else if (what == "attack") {
    canvas.FillPolygon(Star(c, s * 0.38f, s * 0.16f, 5), ink);
  } else if (what == "defend") {
    canvas.FillPolygon(
        InRect(box, {{0.2f, 0.8f}, {0.8f, 0.8f}, {0.78f, 0.45f}, {0.5f, 0.12f}, {0.22f, 0.45f}}),
        ink);
  } else if (what == "charge") {
    canvas.FillPolygon(InRect(box, {{0.58f, 0.9f},
                                    {0.25f, 0.45f},
                                    {0.47f, 0.45f},
                                    {0.38f, 0.1f},
                                    {0.75f, 0.58f},
                                    {0.53f, 0.58f}}),
                       ink);
  } else if (what == "teleport") {
    canvas.FillPolygon(InRect(box, {{0.5f, 0.88f}, {0.8f, 0.5f}, {0.5f, 0.12f}, {0.2f, 0.5f}}),
                       ink);
    // The inner diamond is painted over the outer one in a darker ink with the same alpha; it is
    // not a hole.
    canvas.FillPolygon(InRect(box, {{0.5f, 0.7f}, {0.65f, 0.5f}, {0.5f, 0.3f}, {0.35f, 0.5f}}),
                       Scaled(ink, 0.3f));
  } else if (what == "pause") {
    canvas.FillRect({box.x + 0.22f * box.w, box.y + 0.18f * box.h, 0.2f * box.w, 0.64f * box.h},
                    ink);
    canvas.FillRect({box.x + 0.58f * box.w, box.y + 0.18f * box.h, 0.2f * box.w, 0.64f * box.h},
                    ink);
  } else if (what == "refresh") {
    RoundArrow(canvas, c, s * 0.86f, ink);
  } else if (what == "replay") {
    RoundArrow(canvas, c, s, ink);
  } else if (what == "play") {
    canvas.FillPolygon(InRect(box, {{0.28f, 0.12f}, {0.85f, 0.5f}, {0.28f, 0.88f}}), ink);
  } else if (what == "close" || what == "no") {
    Cross(canvas, c, s * 0.42f, s * 0.12f, ink);
  } else if (what == "yes") {
    canvas.FillPolygon(InRect(box, {{0.1f, 0.5f},
                                    {0.24f, 0.64f},
                                    {0.4f, 0.46f},
                                    {0.78f, 0.88f},
                                    {0.92f, 0.74f},
                                    {0.4f, 0.18f}}),
                       ink);
  } else if (what == "door") {
    // An open door with an arrow stepping out of it: leave for the menu.
    canvas.DrawRect({box.x + 0.08f * box.w, box.y + 0.08f * box.h, 0.46f * box.w, 0.84f * box.h},
                    ink, std::max(1.5f, 0.07f * s));
    canvas.FillPolygon(
        InRect(box, {{0.08f, 0.08f}, {0.36f, 0.18f}, {0.36f, 0.98f}, {0.08f, 0.92f}}), ink);
    canvas.FillRect({box.x + 0.42f * box.w, box.y + 0.44f * box.h, 0.34f * box.w, 0.12f * box.h},
                    ink);
    canvas.FillPolygon(InRect(box, {{0.72f, 0.28f}, {0.98f, 0.5f}, {0.72f, 0.72f}}), ink);
  } else if (what == "share") {
    const Vec2 a{box.x + 0.74f * box.w, box.y + 0.8f * box.h};
    const Vec2 b{box.x + 0.26f * box.w, box.y + 0.5f * box.h};
    const Vec2 d{box.x + 0.74f * box.w, box.y + 0.2f * box.h};
    canvas.DrawLine(a, b, ink, 0.08f * s);
    canvas.DrawLine(b, d, ink, 0.08f * s);
    // Drawn after the lines, so the discs, wider than the strokes, cover their ends.
    for (Vec2 p : {a, b, d}) canvas.FillCircle(p, 0.14f * s, ink);
  } else if (what == "rate") {
    canvas.FillPolygon(Star(c, s * 0.48f, s * 0.2f, 5), ink);
  } else if (what == "video") {
    canvas.FillRect({box.x + 0.05f * box.w, box.y + 0.2f * box.h, 0.9f * box.w, 0.6f * box.h}, ink);
    canvas.FillPolygon(InRect(box, {{0.4f, 0.32f}, {0.66f, 0.5f}, {0.4f, 0.68f}}),
                       Scaled(ink, 0.25f));
  } else if (what == "rank") {
    for (int k = 0; k < 3; ++k) {
      const float h = (k == 1 ? 0.8f : k == 0 ? 0.55f : 0.4f) * box.h;
      canvas.FillRect({box.x + (0.06f + 0.31f * k) * box.w, box.y + 0.1f * box.h, 0.26f * box.w, h},
                      ink);
    }
  } else if (what == "help") {
    canvas.DrawText("?", box, box.h * 0.9f, ink, TextAlign::Center);
  } else if (what.rfind("skill", 0) == 0) {
    // The character after "skill" gives the number of dots, held to 1 to 3: "skill" alone gives 1,
    // "skill2" gives 2 and "skill7" gives 3.
    const int n = std::max(1, std::min(3, what.size() > 5 ? what[5] - '0' : 1));
    canvas.FillPolygon(Star(c, s * 0.4f, s * 0.28f, 8), Scaled(ink, 0.85f));
    for (int k = 0; k < n; ++k) {
      // Centres the row of dots on c.x: two dots sit at -0.1 s and +0.1 s, three at -0.2 s, 0 and
      // +0.2 s.
      const float x = c.x + (k - (n - 1) / 2.0f) * s * 0.2f;
      canvas.FillCircle({x, c.y}, s * 0.07f, {0.1f, 0.1f, 0.15f, ink.a});
    }
  }
}

}  // namespace

// Returns false, with nothing drawn, when the name is not a built-in one. A known prefix is enough
// for true, even if Sign has no shape for the rest.
bool DrawBuiltinSprite(Canvas& canvas, const std::string& name, const Rect& r, Color tint) {
  if (name == "circle") {
    canvas.FillCircle(r.center(), std::min(r.w, r.h) / 2, tint);
    return true;
  }
  if (name == "panel") {
    canvas.FillRect(r, tint);
    canvas.DrawRect(r, Scaled(tint, 1.6f), std::max(2.0f, std::min(r.w, r.h) * 0.02f));
    return true;
  }
  if (name.rfind("wide_", 0) == 0) {
    WideButton(canvas, name.substr(5), r, tint);
    return true;
  }
  if (name.rfind("btn_", 0) == 0) {
    RoundButton(canvas, r, tint);
    // For a 100 by 100 button the inset is 22, leaving a 56 by 56 box for the sign, and the shadow
    // drops by 2.24.
    const float inset = std::min(r.w, r.h) * 0.22f;
    const Rect box{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
    // The sign casts a dark shadow, so it reads on snow as on a night street.
    const float drop = std::max(1.0f, box.h * 0.04f);
    // The shadow must come before the sign, which then covers all but the offset edge to the lower
    // right. The tint's alpha fades both, but its colour reaches neither.
    Sign(canvas, name.substr(4), {box.x + drop, box.y - drop, box.w, box.h},
         {0.02f, 0.02f, 0.05f, tint.a * 0.8f});
    Sign(canvas, name.substr(4), box, {1, 1, 1, tint.a * 0.95f});
    return true;
  }
  return false;
}

}  // namespace sl
