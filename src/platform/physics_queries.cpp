// Ray and box queries: box tests over every live area, triggers included.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/physics.h"

namespace sl {

LayerMask PhysicsWorld::DefaultQueryLayers() const {
  LayerMask m = LayerMask::All();
  int ignore = CurrentPhysicsSettings().NameToLayer("IgnoreRaycast");
  if (ignore >= 0) m.value &= ~(1u << ignore);
  return m;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float length,
                                                   LayerMask mask) const {
  std::vector<RaycastHit2D> hits;
  Vec2 dir = direction.Normalized();
  float reach = std::isnan(length) || length < 0 ? 0 : length;
  for (Collider2D* c : colliders_) {
    if (!mask.Contains(c->gameObject()->layer())) continue;
    RayBoxHit h;
    if (!RayBox(c->worldBox(), origin, dir, reach, h)) continue;
    RaycastHit2D hit;
    hit.collider = c;
    hit.distance = h.distance;
    hit.point = origin + dir * h.distance;
    hit.normal = h.normal;
    hit.fraction = std::isfinite(reach) && reach > 0 ? h.distance / reach : 0;
    hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->InstanceId() < b.collider->InstanceId();
  });
  return hits;
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 centre, Vec2 size, float angleDegrees,
                                                     LayerMask mask) const {
  Box2 query = Box2::Make(centre, size, angleDegrees * std::numbers::pi_v<float> / 180.f);
  struct Found {
    Collider2D* c;
    float distance;
  };
  std::vector<Found> found;
  for (Collider2D* c : colliders_) {
    if (!mask.Contains(c->gameObject()->layer())) continue;
    Box2 box = c->worldBox();
    if (BoxSeparation(query, box) >= 0) continue;
    found.push_back({c, PointBoxDistance(box, centre)});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.c->InstanceId() < b.c->InstanceId();
  });
  std::vector<Collider2D*> out;
  out.reserve(found.size());
  for (const Found& f : found) out.push_back(f.c);
  return out;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float length) {
  return RaycastAll(origin, direction, length, DefaultRaycastLayers());
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float length,
                                                LayerMask mask) {
  return Engine::Current().physics().RaycastAll(origin, direction, length, mask);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float length) {
  auto hits = RaycastAll(origin, direction, length);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 centre, Vec2 size, float angleDegrees) {
  return OverlapBoxAll(centre, size, angleDegrees, DefaultRaycastLayers());
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 centre, Vec2 size, float angleDegrees,
                                                  LayerMask mask) {
  return Engine::Current().physics().OverlapBoxAll(centre, size, angleDegrees, mask);
}

LayerMask Physics2D::DefaultRaycastLayers() {
  return Engine::Current().physics().DefaultQueryLayers();
}

}  // namespace sl
