#include "platform/physics_continuous.h"

#include <box2d/b2_time_of_impact.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace sl {

namespace {

// The bound, for the worlds the game builds: axis-aligned boxes, bodies that do not turn, no
// two moving bodies that touch, no bounce, no damping (else the pass simply runs); no contact
// listener and no force but gravity (a force is an impulse given before the step).
//
// The pass (b2World::SolveTOI) sweeps every contact with a static body linearly from where
// the body stood before the step to where the solver left it, and b2TimeOfImpact reports an
// impact in two ways only:
//  - the cores (the boxes without their skins) start closer than kStartLimit;
//  - along the separating axis chosen at the start of the sweep, the separation at its end
//    falls below kEndLimit (an impact found right at the end of the sweep is no impact).
// Without rotation that separation changes by the body's displacement along the axis, and for
// boxes that overlap along the other axis it is a face's plane: sliding along a floor or a
// wall does not count.
//
// The displacement, on each axis: the velocity the solver ends with, times dt, plus the
// position correction. As nothing turns, each contact row acts along one axis only. With no
// row on an axis the velocity there is v + dt g exactly. A lone friction row ends between that
// and zero (its clamp is symmetric); normal rows that all push one way end between zero and
// that velocity (not below zero once one surely touches): both whatever the warm start
// applied. Other mixes (in a corner, squeezed, two friction rows on one axis) are not bounded
// here: the pass runs. Position correction pushes only away from what it corrects against,
// and by no more than the skins overlap beyond Box2D's resting gap.
constexpr float kSlop = b2_linearSlop;
constexpr float kSkins = 2 * b2_polygonRadius;                  // two boxes' skins
constexpr float kTarget = std::max(kSlop, kSkins - 3 * kSlop);  // impact distance
constexpr float kStartLimit = kTarget + 0.25f * kSlop;          // 0.00625 m
constexpr float kEndLimit = kTarget - 0.25f * kSlop;            // 0.00375 m
constexpr float kRestGap = kSkins - kSlop;  // position correction pushes only closer than this
// Contact points exist only for cores closer than both skins.
constexpr float kTouchReach = kSkins;

using Solid = ContinuousScratch::Solid;

// The core box of a solid fixture in the world, or false when it is not an upright box on an
// upright body.
bool CoreBox(const b2Fixture& f, Solid& out) {
  const b2Shape* shape = f.GetShape();
  if (shape->GetType() != b2Shape::e_polygon) return false;
  const auto& poly = *static_cast<const b2PolygonShape*>(shape);
  if (poly.m_count != 4) return false;
  const b2Body& body = *f.GetBody();
  if (body.GetAngle() != 0) return false;
  // As b2PolygonShape::SetAsBox lays out an unturned box: from the lower left, anticlockwise.
  const b2Vec2* v = poly.m_vertices;
  if (v[0].y != v[1].y || v[1].x != v[2].x || v[2].y != v[3].y || v[3].x != v[0].x ||
      !(v[0].x < v[2].x) || !(v[0].y < v[2].y))
    return false;
  const float lo[2] = {v[0].x, v[0].y}, hi[2] = {v[2].x, v[2].y};
  const b2Vec2 p = body.GetPosition();
  out.lo[0] = lo[0] + p.x, out.lo[1] = lo[1] + p.y;
  out.hi[0] = hi[0] + p.x, out.hi[1] = hi[1] + p.y;
  return true;
}

// On one axis: the gap between two boxes' cores (negative: they overlap along it) and the way
// the second one would be pushed off the first, +1 or -1.
struct AxisGap {
  float gap;
  int away;
};
AxisGap GapOn(const Solid& still, const Solid& moving, int axis) {
  const float above = moving.lo[axis] - still.hi[axis];
  const float below = still.lo[axis] - moving.hi[axis];
  return above >= below ? AxisGap{above, +1} : AxisGap{below, -1};
}

bool HasContact(const b2Fixture* a, const b2Fixture* b) {
  for (const b2ContactEdge* e = a->GetBody()->GetContactList(); e; e = e->next) {
    const b2Contact& c = *e->contact;
    if ((c.GetFixtureA() == a && c.GetFixtureB() == b) ||
        (c.GetFixtureA() == b && c.GetFixtureB() == a))
      return true;
  }
  return false;
}

// What may act on a body along one axis during the solve.
struct AxisRows {
  int pushes[2] = {0, 0};  // normal rows pushing towards -, +
  bool sure = false;       // one of the normal rows surely touches
  float nearestPushGap = FLT_MAX;
  int friction = 0;
};

// The body's end velocity on an axis lies in [lo, hi].
void VelocityRange(const AxisRows& rows, float v, float& lo, float& hi) {
  const bool pushes = rows.pushes[0] || rows.pushes[1];
  if (!pushes && !rows.friction) {
    lo = hi = v;
    return;
  }
  lo = std::min(0.f, v);
  hi = std::max(0.f, v);
  if (pushes && rows.sure) (rows.pushes[1] ? lo : hi) = 0;
}

}  // namespace

bool ContinuousPassMayImpact(b2World& world, b2ContactFilter& filter, bool contactsRefiltered,
                             float dt, ContinuousScratch& scratch) {
  std::vector<Solid>& statics = scratch.statics;
  std::vector<Solid>& movers = scratch.movers;
  statics.clear();
  movers.clear();
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) continue;                // never in a contact
      if (f->GetRestitution() != 0) return true;  // would push off faster than it came
      Solid s{f, {}, {}};
      if (!CoreBox(*f, s)) return true;
      if (b->GetType() == b2_staticBody) {
        statics.push_back(s);
        continue;
      }
      if (b->GetType() != b2_dynamicBody || b->IsBullet() || !b->IsFixedRotation() ||
          b->GetAngularVelocity() != 0 || b->GetLinearDamping() != 0)
        return true;
      movers.push_back(s);
    }
  }
  // Moving bodies that may touch each other share their impulses: not bounded here.
  for (std::size_t i = 0; i < movers.size(); ++i)
    for (std::size_t j = i + 1; j < movers.size(); ++j) {
      const Solid &a = movers[i], &b = movers[j];
      if (a.fixture->GetBody() == b.fixture->GetBody()) return true;
      const float reach = kTouchReach + 1e-3f;
      if (GapOn(a, b, 0).gap <= reach && GapOn(a, b, 1).gap <= reach &&
          filter.ShouldCollide(a.fixture, b.fixture))
        return true;
    }

  const b2Vec2 g = world.GetGravity();
  std::vector<ContinuousScratch::Gaps>& gaps = scratch.gaps;
  gaps.resize(statics.size());
  for (const Solid& m : movers) {
    const b2Body& body = *m.fixture->GetBody();
    const b2Vec2 p = body.GetPosition();
    // Float rounding of positions and of the solver's sums, with room to spare.
    const float margin = 1e-4f + 1e-5f * std::max(std::fabs(p.x), std::fabs(p.y));
    AxisRows rows[2];
    for (std::size_t i = 0; i < statics.size(); ++i) {
      const Solid& s = statics[i];
      const AxisGap x = GapOn(s, m, 0), y = GapOn(s, m, 1);
      gaps[i] = {{x.gap, y.gap}, {x.away, y.away}};
      // Near enough for contact points; counted whether or not the layers touch (asking
      // costs more than it saves).
      if (std::max(x.gap, y.gap) > kTouchReach + margin) continue;
      if (x.gap < 0 && y.gap < 0) return true;  // cores overlap
      // Contact points may exist: along the axis where the boxes do not overlap.
      int axis;
      if (x.gap < -margin)
        axis = 1;
      else if (y.gap < -margin)
        axis = 0;
      else
        return true;  // corner to corner: either axis
      const AxisGap& along = axis ? y : x;
      AxisRows& r = rows[axis];
      ++r.pushes[along.away > 0];
      // Surely touching only with a contact already made, and kept: one the broad phase has
      // yet to find (a layer change, a body turned dynamic) meets the solver only after the
      // solve, and one whose layers changed may be dropped before it.
      r.sure = r.sure || (!contactsRefiltered && along.gap < kTouchReach - margin &&
                          HasContact(m.fixture, s.fixture));
      r.nearestPushGap = std::min(r.nearestPushGap, along.gap);
      ++rows[1 - axis].friction;
    }
    const b2Vec2 v0 = body.GetLinearVelocity();
    const float gs = body.GetGravityScale();
    const float v1[2] = {v0.x + dt * gs * g.x, v0.y + dt * gs * g.y};
    float lo[2], hi[2];
    for (int a = 0; a < 2; ++a) {
      const AxisRows& r = rows[a];
      if ((r.pushes[0] && r.pushes[1]) || ((r.pushes[0] || r.pushes[1]) && r.friction) ||
          r.friction > 1)
        return true;
      VelocityRange(r, v1[a], lo[a], hi[a]);
    }
    // Box2D caps a step's translation by scaling the velocity; not bounded here.
    const float fx = std::max(-lo[0], hi[0]), fy = std::max(-lo[1], hi[1]);
    if (dt * dt * (fx * fx + fy * fy) > 0.81f * b2_maxTranslationSquared) return true;
    // The displacement on each axis, position correction included.
    float move[2][2];  // [axis][0: least, 1: most]
    for (int a = 0; a < 2; ++a) {
      move[a][0] = dt * lo[a] - margin;
      move[a][1] = dt * hi[a] + margin;
      const AxisRows& r = rows[a];
      if (!r.pushes[0] && !r.pushes[1]) continue;
      const int way = r.pushes[1] ? 1 : -1;
      const float leastAway = way > 0 ? move[a][0] : -move[a][1];
      const float overlap = kRestGap - (r.nearestPushGap + std::min(0.f, leastAway));
      if (overlap > 0) move[a][way > 0] += way * (overlap + margin);
    }
    const float most = std::max(-move[0][0], move[0][1]) + std::max(-move[1][0], move[1][1]);
    for (std::size_t i = 0; i < statics.size(); ++i) {
      const ContinuousScratch::Gaps& d = gaps[i];
      // The separation at the end of the sweep along the axis the pass would choose, and the
      // distance at its start.
      float end, start;
      if (d.gap[0] < -margin || d.gap[1] < -margin) {
        const int axis = d.gap[0] < -margin ? 1 : 0;
        start = d.gap[axis];
        end = start + (d.away[axis] > 0 ? move[axis][0] : -move[axis][1]);
      } else {
        const float dx = std::max(0.f, d.gap[0]), dy = std::max(0.f, d.gap[1]);
        start = std::sqrt(dx * dx + dy * dy);
        end = std::min(d.gap[0], d.gap[1]) - most;
      }
      if (start >= kStartLimit + margin && end >= kEndLimit + margin) continue;
      if (filter.ShouldCollide(m.fixture, statics[i].fixture)) return true;
    }
  }
  return false;
}

void NoteSweepStarts(b2World& world, std::vector<SweepStart>& out) {
  out.clear();
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody) out.push_back({b, b->GetWorldCenter(), b->GetAngle()});
}

bool ContinuousPassWouldImpact(b2World& world, const std::vector<SweepStart>& starts) {
  auto sweepOf = [&](b2Body* b) {
    b2Sweep s;
    s.localCenter = b->GetLocalCenter();
    s.c = b->GetWorldCenter();
    s.a = b->GetAngle();
    s.c0 = s.c;
    s.a0 = s.a;
    s.alpha0 = 0;
    for (const SweepStart& start : starts)
      if (start.body == b) s.c0 = start.centre, s.a0 = start.angle;
    return s;
  };
  // As b2World::SolveTOI looks for its first impact.
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsEnabled()) continue;
    b2Fixture* fA = c->GetFixtureA();
    b2Fixture* fB = c->GetFixtureB();
    if (fA->IsSensor() || fB->IsSensor()) continue;
    b2Body* bA = fA->GetBody();
    b2Body* bB = fB->GetBody();
    const bool activeA = bA->IsAwake() && bA->GetType() != b2_staticBody;
    const bool activeB = bB->IsAwake() && bB->GetType() != b2_staticBody;
    if (!activeA && !activeB) continue;
    const bool collideA = bA->IsBullet() || bA->GetType() != b2_dynamicBody;
    const bool collideB = bB->IsBullet() || bB->GetType() != b2_dynamicBody;
    if (!collideA && !collideB) continue;
    b2TOIInput input;
    input.proxyA.Set(fA->GetShape(), c->GetChildIndexA());
    input.proxyB.Set(fB->GetShape(), c->GetChildIndexB());
    input.sweepA = sweepOf(bA);
    input.sweepB = sweepOf(bB);
    input.tMax = 1.0f;
    b2TOIOutput output;
    b2TimeOfImpact(&output, &input);
    const float alpha = output.state == b2TOIOutput::e_touching ? std::min(output.t, 1.0f) : 1.0f;
    if (alpha <= 1.0f - 10.0f * b2_epsilon) return true;
  }
  return false;
}

}  // namespace sl
