// Ray and box queries: box tests over the flat bounds of every live area.
#include "platform/physics_queries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/physics.h"

namespace sl {

// The cached mask is shared by all worlds and rebuilt only when the settings version differs from
// the one it was built for.
LayerMask PhysicsWorld::DefaultQueryLayers() const {
  static std::uint64_t version = 0;
  static LayerMask mask;
  const PhysicsSettings& settings = CurrentPhysicsSettings();  // loads on first use
  if (version != PhysicsSettingsVersion()) {
    version = PhysicsSettingsVersion();
    mask = LayerMask::All();
    int ignore = settings.NameToLayer("IgnoreRaycast");
    // A negative index means no layer has that name, so nothing is masked out; index 2 would clear
    // the bit worth 4.
    if (ignore >= 0) mask.value &= ~(1u << ignore);
  }
  return mask;
}

void PhysicsWorld::PrepareQueries() const {
  std::uint64_t frame = Engine::HasCurrent() ? Engine::Current().frameCount() : 0;
  // One build serves a whole frame unless queryDirty_ is set again. Without an engine the frame
  // reads as 0 on each call, which leaves later rebuilds to the flag.
  if (!queryDirty_ && frame == queryFrame_) return;
  queryBoxes_.clear();
  for (Collider2D* c : colliders_) {
    // Must come before the reads of rt_ below, which take the bounds this call keeps up to date.
    c->CachedBox();
    int layer = c->gameObject()->layer();
    // A layer out of range gets no bit, so no mask can match it and the shift stays within the
    // word.
    std::uint32_t bit = layer >= 0 && layer < kMaxLayers ? 1u << layer : 0;
    queryBoxes_.push_back({c->rt_.boxMin, c->rt_.boxMax, bit, c});
  }
  queryDirty_ = false;
  queryFrame_ = frame;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float length,
                                                   LayerMask mask) const {
  // Hits gather in a kept buffer; the answer is allocated once, at its size.
  std::vector<RaycastHit2D>& hits = rayHits_;
  hits.clear();
  Vec2 dir = direction.Normalized();
  // NaN and negative lengths shrink the ray to its origin; infinity is kept for the exact test.
  float reach = std::isnan(length) || length < 0 ? 0 : length;
  // Bounds of the swept segment, to skip far boxes cheaply.
  float span = std::min(reach, 1e6f);
  // With an infinite span, a direction of (1, 0) would give infinity * 0 = NaN for y and spoil the
  // bounds.
  Vec2 end = origin + dir * span;
  Vec2 lo{std::min(origin.x, end.x), std::min(origin.y, end.y)};
  Vec2 hi{std::max(origin.x, end.x), std::max(origin.y, end.y)};
  PrepareQueries();
  for (const QueryBox& q : queryBoxes_) {
    // Strict comparisons keep boxes that just touch the bounds, which have no thickness at all for
    // a ray along an axis.
    if (q.min.x > hi.x || q.max.x < lo.x || q.min.y > hi.y || q.max.y < lo.y) continue;
    if (!(mask.value & q.layerBit)) continue;
    Collider2D* c = q.c;
    RayBoxHit h;
    if (!RayBox(c->CachedBox(), origin, dir, reach, h)) continue;
    RaycastHit2D hit;
    hit.collider = c;
    hit.distance = h.distance;
    hit.point = origin + dir * h.distance;
    hit.normal = h.normal;
    // A distance of 3 on a length of 12 gives 0.25; the guard avoids 0 / 0 for a ray of no length.
    hit.fraction = std::isfinite(reach) && reach > 0 ? h.distance / reach : 0;
    hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    // Raycast() takes the front element, so this order decides its answer; the id makes equal
    // distances come out the same on every run of the sort.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->InstanceId() < b.collider->InstanceId();
  });
  return {hits.begin(), hits.end()};
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 centre, Vec2 size, float angleDegrees,
                                                     LayerMask mask) const {
  Box2 query = Box2::Make(centre, size, angleDegrees * std::numbers::pi_v<float> / 180.f);
  struct Found {
    Collider2D* c;
    float distance;
  };
  std::vector<Found> found;
  Vec2 lo = query.Min(), hi = query.Max();
  PrepareQueries();
  for (const QueryBox& q : queryBoxes_) {
    // Unlike the ray test, touching edges are dropped here, in line with the separation test
    // below, where 0 is not yet an overlap.
    if (q.min.x >= hi.x || q.max.x <= lo.x || q.min.y >= hi.y || q.max.y <= lo.y) continue;
    if (!(mask.value & q.layerBit)) continue;
    Collider2D* c = q.c;
    const Box2& box = c->CachedBox();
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
  // Gathers and sorts every hit to return the nearest; a miss gives a hit with a null collider,
  // which tests false.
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
