/*
 * Tests boxes by projecting onto their unit axes: gaps along separating axes for two boxes, entry
 * and exit distances for a ray, clamped excess for a point. Make works out the axes once, so the
 * tests need no further trigonometry, and its rotated flag opens shorter paths for straight boxes.
 */
#include "platform/box2.h"

#include <algorithm>
#include <cmath>

#include "platform/trig.h"

namespace sl {

namespace {
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Half the box's extent projected on a unit axis.
float Radius(const Box2& b, Vec2 axis) {
  // A box with half (2, 1) turned a quarter reaches 2*0 + 1*1 = 1 along (1, 0).
  return b.half.x * std::fabs(Dot(b.axisX, axis)) + b.half.y * std::fabs(Dot(b.axisY, axis));
}

float GapAlong(const Box2& a, const Box2& b, Vec2 axis) {
  return std::fabs(Dot(b.centre - a.centre, axis)) - Radius(a, axis) - Radius(b, axis);
}
}  // namespace

Box2 Box2::Make(Vec2 centre, Vec2 size, float angle) {
  Box2 b;
  b.centre = centre;
  b.half = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  // Only an exact zero keeps the default axes and the short paths; a full turn still counts as
  // rotated.
  if (angle != 0) {
    float c = Cos(angle), s = Sin(angle);
    b.axisX = {c, s};
    b.axisY = {-s, c};
    b.rotated = true;
  }
  return b;
}

Vec2 Box2::Min() const {
  if (!rotated) return centre - half;
  Vec2 r{Radius(*this, {1, 0}), Radius(*this, {0, 1})};
  return centre - r;
}

Vec2 Box2::Max() const {
  if (!rotated) return centre + half;
  Vec2 r{Radius(*this, {1, 0}), Radius(*this, {0, 1})};
  return centre + r;
}

float BoxSeparation(const Box2& a, const Box2& b) {
  if (!a.rotated && !b.rotated) {
    Vec2 d = b.centre - a.centre;
    float gx = std::fabs(d.x) - a.half.x - b.half.x;
    float gy = std::fabs(d.y) - a.half.y - b.half.y;
    // One positive gap is enough to part the boxes. For diagonal neighbours with gaps 3 and 4 this
    // gives 4, not the corner distance 5.
    return std::max(gx, gy);
  }
  float gap = std::max(GapAlong(a, b, a.axisX), GapAlong(a, b, a.axisY));
  // Boxes turned alike share their axes, so b's would only repeat a's gaps.
  if (a.rotated != b.rotated || Dot(a.axisX, b.axisX) < 0.9999999f) {
    gap = std::max(gap, GapAlong(a, b, b.axisX));
    gap = std::max(gap, GapAlong(a, b, b.axisY));
  }
  return gap;
}

bool RayBox(const Box2& box, Vec2 origin, Vec2 direction, float maxDistance, RayBoxHit& hit) {
  Vec2 rel = origin - box.centre;
  float o[2] = {Dot(rel, box.axisX), Dot(rel, box.axisY)};
  float d[2] = {Dot(direction, box.axisX), Dot(direction, box.axisY)};
  float h[2] = {box.half.x, box.half.y};

  if (std::fabs(o[0]) <= h[0] && std::fabs(o[1]) <= h[1]) {
    hit.distance = 0;
    hit.normal = -direction;
    return true;
  }
  float tEnter = -INFINITY, tExit = INFINITY;
  int enterAxis = 0;
  float enterSign = 0;
  for (int i = 0; i < 2; ++i) {
    // A ray parallel to these faces never crosses them: it misses from outside the slab, and from
    // within the slab sets no limit.
    if (d[i] == 0) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - o[i]) / d[i];
    float t2 = (h[i] - o[i]) / d[i];
    float sign = -1;  // entering through the face on the negative side
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    // The last slab entered gives the face hit. From (-3, 0) along (1, 0) into half (1, 1), x
    // yields 2 to 4, so distance 2 and normal (-1, 0).
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    tExit = std::min(tExit, t2);
  }
  if (tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return false;
  hit.distance = tEnter;
  Vec2 axis = enterAxis == 0 ? box.axisX : box.axisY;
  hit.normal = axis * enterSign;
  return true;
}

float PointBoxDistance(const Box2& box, Vec2 p) {
  Vec2 rel = p - box.centre;
  float dx = std::max(0.f, std::fabs(Dot(rel, box.axisX)) - box.half.x);
  float dy = std::max(0.f, std::fabs(Dot(rel, box.axisY)) - box.half.y);
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace sl
