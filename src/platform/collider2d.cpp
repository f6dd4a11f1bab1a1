/*
 * Keeps a collision area's membership in the physics world in step with its object, and derives
 * its world box from transform, offset and size. The component hooks set the runtime state and
 * call Refresh, which adds or removes the area only when the wanted state differs from the present
 * one. Box queries go through ReadTransform, whose result is reused while the area is in physics
 * and its transform has not been set again.
 */
#include "platform/collider2d.h"

#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/trig.h"

namespace sl {

namespace {
// What a playable stage needs, far inside what Box2D handles (its largest stage floor is 80 m).
constexpr ValueRange kOffset{-1000, 1000, "m"};
constexpr ValueRange kSize{0, 1000, "m", true};
constexpr ValueRange kFriction{0, 10};  // a negative one mixes to a NaN in Box2D
}  // namespace

SL_DEFINE_COMPONENT(Collider2D) {
  b.Field("isTrigger", &Collider2D::isTrigger);
  b.Field("offset", &Collider2D::offset);
  b.Field("friction", &Collider2D::friction);
  b.CheckValues([](const Collider2D& c, std::vector<ClassInfo::ValueFault>& out) {
    // Only x and y are checked, as z plays no part in the box.
    CheckRange(out, "offset", c.offset.x, kOffset);
    CheckRange(out, "offset", c.offset.y, kOffset);
    CheckRange(out, "friction", c.friction, kFriction);
  });
}

SL_DEFINE_COMPONENT(BoxCollider2D) {
  b.Field("size", &BoxCollider2D::size);
  b.CheckValues([](const BoxCollider2D& c, std::vector<ClassInfo::ValueFault>& out) {
    CheckRange(out, "size", c.size.x, kSize);
    CheckRange(out, "size", c.size.y, kSize);
  });
}

// The runtime state is left out, so a copy starts outside physics with its own blank record and
// must be attached itself.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger(other.isTrigger),
      offset(other.offset),
      friction(other.friction) {}

Collider2D::~Collider2D() {
  // The world may be gone before its areas, so the stored pointer is checked before use. Pending
  // entries are dropped even for an area already out of physics.
  if (PhysicsWorld::IsLive(rt_.world)) {
    if (inPhysics()) rt_.world->RemoveCollider(*this);
    rt_.world->DropPendingOf(*this);
  }
}

void Collider2D::Refresh() {
  GameObject* go = gameObject();
  // All conditions must hold at once, so each hook can call this without knowing about the others,
  // and repeated calls are harmless.
  bool want = rt_.inWorld && go && go->activeInHierarchy() && enabled();
  if (want == inPhysics()) return;
  if (want) {
    if (Engine::HasCurrent()) Engine::Current().physics().AddCollider(*this);
  } else if (PhysicsWorld::IsLive(rt_.world)) {
    rt_.world->RemoveCollider(*this);
  }
}

void Collider2D::OnAttachedToWorld() {
  rt_.inWorld = true;
  Refresh();
}

void Collider2D::OnDetachedFromWorld() {
  // Cleared before Refresh, which reads it to decide on the removal; the flush comes after that.
  rt_.inWorld = false;
  Refresh();
  if (PhysicsWorld::IsLive(rt_.world)) rt_.world->FlushEndsOf(*this);
}

void Collider2D::OnTransformSet() {
  // Marked even outside physics, and before the world is told, so a box asked for during that call
  // is computed afresh.
  rt_.transformDirty = true;
  if (inPhysics()) rt_.world->ColliderMoved(*this);
}

void Collider2D::OnLayerChanged() {
  if (inPhysics()) rt_.world->Refilter(*gameObject());
}

void Collider2D::SetIsTrigger(bool on) {
  isTrigger = on;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 o) {
  offset = Vec3(o.x, o.y, offset.z);
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (inPhysics()) rt_.world->SyncFixture(*this);
}

void BoxCollider2D::SetSize(Vec2 s) {
  size = Vec3(s.x, s.y, size.z);
  ShapeChanged();
}

void Collider2D::ReadTransform() const {
  // This function clears transformDirty, so it must also void the box; otherwise a call to
  // localCentre would use up the flag and CachedBox would go on returning the old box.
  rt_.boxValid = false;
  const Transform& t = gameObject()->transform;
  Vec3 p = t.position();
  Vec3 s = t.lossyScale();
  rt_.position = p.xy();
  rt_.scale = s.xy();
  rt_.facesLeft = t.FacesLeft();
  float z = t.eulerAngles().z;
  // Mirroring reverses the sense of a turn: 30 degrees facing left is seen as -30.
  if (rt_.facesLeft) z = -z;
  if (z != 0) z = std::fmod(z, 360.f);  // a zero stays as it is
  // An exact zero, which 360 also becomes after fmod, lets Box2::Make build an unrotated box.
  rt_.angle = z == 0 ? 0 : z * std::numbers::pi_v<float> / 180.f;
  rt_.transformDirty = false;
}

Vec2 Collider2D::localCentre() const {
  if (!gameObject()) return offset.xy();
  if (!inPhysics() || rt_.transformDirty) ReadTransform();
  float mirror = rt_.facesLeft ? -1.f : 1.f;
  // With scale 1, an offset of 2 to the right becomes -2 when facing left.
  return {offset.x * rt_.scale.x * mirror, offset.y * rt_.scale.y};
}

Vec2 Collider2D::worldSize() const {
  if (!gameObject()) return localSize();
  if (!inPhysics() || rt_.transformDirty) ReadTransform();
  Vec2 s = localSize();
  // A negative scale must not give a negative size.
  return {std::fabs(s.x * rt_.scale.x), std::fabs(s.y * rt_.scale.y)};
}

Box2 Collider2D::worldBox() const {
  if (!gameObject()) return Box2::Make(offset.xy(), localSize());
  Vec2 local = localCentre();  // reads the transform when needed
  // Position and angle are current only because localCentre ran first.
  Vec2 centre = rt_.position;
  if (rt_.angle != 0) {
    float c = Cos(rt_.angle), s = Sin(rt_.angle);
    centre += Vec2{c * local.x - s * local.y, s * local.x + c * local.y};
  } else {
    centre += local;
  }
  return Box2::Make(centre, worldSize(), rt_.angle);
}

const Box2& Collider2D::CachedBox() const {
  Vec2 size = localSize();
  // Direct writes to offset or size send no notice, so both are compared with the values the box
  // was built from. Outside physics the box is recomputed on each call. The returned reference is
  // to a member that the next recomputation overwrites.
  if (!inPhysics() || rt_.transformDirty || !rt_.boxValid || rt_.boxOffset != offset.xy() ||
      rt_.boxSize != size) {
    rt_.box = worldBox();
    rt_.boxMin = rt_.box.Min();
    rt_.boxMax = rt_.box.Max();
    rt_.boxOffset = offset.xy();
    rt_.boxSize = size;
    rt_.boxValid = inPhysics();
  }
  return rt_.box;
}

Bounds2 Collider2D::bounds() const {
  Box2 b = worldBox();
  return {b.Min(), b.Max()};
}

bool Collider2D::OverlapPoint(Vec2 p) const { return PointBoxDistance(worldBox(), p) == 0; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Asked for every area on every tick: compare class identity in the objects' class lists,
  // not a dynamic_cast or a call into every component (bodies are never subclassed).
  const ClassInfo& body = Rigidbody2D::StaticClass();
  // Starts at the area's own object and climbs; a body that is not simulated is passed over and
  // the search goes on.
  for (const GameObject* o = gameObject(); o; o = o->parent()) {
    const auto& classes = o->componentClasses();
    for (std::size_t i = 0; i < classes.size(); ++i)
      if (classes[i] == &body) {
        // The cast relies on the class list and the component list sharing their indices.
        auto* rb = static_cast<Rigidbody2D*>(o->components()[i].get());
        if (rb->simulated()) return rb;
      }
  }
  return nullptr;
}

}  // namespace sl
