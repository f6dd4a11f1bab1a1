// Ray and box queries as game code writes them, on the current engine's world: box tests
// over every live area, triggers included, on every layer but "IgnoreRaycast", nearest first
// with ties in creation order, one hit per area (one holding the ray's origin at distance 0).
#pragma once
#include <cmath>
#include <vector>

#include "platform/collider2d.h"
#include "platform/layers.h"

namespace sl {

// Pointers stay valid until the end of the tick (destroys happen there).
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // distance / length (0 for an unbounded ray)
  Rigidbody2D* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? &collider->gameObject()->transform : nullptr; }
  explicit operator bool() const { return collider != nullptr; }
};

struct Physics2D {
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float length = INFINITY);
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float length,
                                              LayerMask mask);
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float length = INFINITY);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 centre, Vec2 size, float angleDegrees = 0);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 centre, Vec2 size, float angleDegrees,
                                                LayerMask mask);
  static LayerMask DefaultRaycastLayers();
  static Vec2 gravity() { return CurrentPhysicsSettings().gravity; }
};

}  // namespace sl
