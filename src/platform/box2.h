// Oriented boxes in the plane and the tests contacts and queries are made of.
#pragma once
#include "platform/vec.h"

namespace sl {

struct Box2 {
  Vec2 centre;
  Vec2 half;         // half extents along the box's own axes
  Vec2 axisX{1, 0};  // unit axes; (1,0) and (0,1) for an unrotated box
  Vec2 axisY{0, 1};
  bool rotated = false;

  static Box2 Make(Vec2 centre, Vec2 size, float angleRadians = 0);
  Vec2 Min() const;  // axis-aligned bounds
  Vec2 Max() const;
};

// Largest gap between the boxes along any separating axis: negative while they overlap,
// zero when they touch, the distance between them when axis-aligned boxes lie side by side.
float BoxSeparation(const Box2& a, const Box2& b);

struct RayBoxHit {
  float distance = 0;  // 0 when the origin is inside the box
  Vec2 normal;         // outward normal of the face entered; -direction from inside
};
// Ray from origin along a unit direction, up to maxDistance (inclusive).
bool RayBox(const Box2& box, Vec2 origin, Vec2 direction, float maxDistance, RayBoxHit& hit);

// Distance from a point to the box (0 inside).
float PointBoxDistance(const Box2& box, Vec2 p);

}  // namespace sl
