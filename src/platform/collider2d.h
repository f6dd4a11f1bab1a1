// Box collision areas. Solid ones are resolved by Box2D between layers that may touch;
// contacts (solid and trigger) and queries are the engine's own box tests on world boxes
// that follow position, scale and facing (the offset mirrors when the object faces left).
#pragma once
#include "platform/box2.h"
#include "platform/object.h"

class b2Body;
class b2Fixture;

namespace sl {

class PhysicsWorld;
class Rigidbody2D;

struct Bounds2 {
  Vec2 min, max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  Vec2 extents() const { return size() * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

class Collider2D : public Component {
  SL_COMPONENT(Collider2D, Component)

 public:
  // Data fields. The setters apply a change everywhere at once; a direct write (data,
  // animation flag tracks) shows in contacts at once, in queries from the next tick and in
  // Box2D at the next step.
  bool isTrigger = false;
  Vec3 offset;  // local, before scale
  float friction = 0.4f;

  Collider2D() = default;
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  void SetIsTrigger(bool on);
  void SetOffset(Vec2 o);

  // The box in world space now, and its axis-aligned bounds.
  Box2 worldBox() const;
  // The same, cached while the area is live: recomputed when the transform is set or the
  // size or offset changed.
  const Box2& CachedBox() const;
  Bounds2 bounds() const;
  bool OverlapPoint(Vec2 p) const;
  // The simulated body this area moves with: on this object, else on a parent.
  Rigidbody2D* attachedRigidbody() const;
  bool inPhysics() const { return rt_.index != SIZE_MAX; }  // taking part in contacts and queries

  virtual Vec2 localSize() const { return {}; }
  // The box's centre in the object's own (turned) frame, and its size, after scale and facing.
  Vec2 localCentre() const;
  Vec2 worldSize() const;

  void OnAttachedToWorld() override;
  void OnDetachedFromWorld() override;
  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }
  void OnActiveChanged() override { Refresh(); }
  void OnTransformSet() override;
  void OnLayerChanged() override;

 protected:
  void ShapeChanged();  // a setter changed size, offset or kind

 private:
  friend class PhysicsWorld;
  void Refresh();

  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    bool inWorld = false;
    std::size_t index = SIZE_MAX;
    PhysicsWorld* world = nullptr;
    b2Body* ownBody = nullptr;  // when no body of this object hosts the fixture
    b2Fixture* fixture = nullptr;
    Rigidbody2D* host = nullptr;
    // The fixture's shape in its body's frame, and its kind, as Box2D holds them.
    Vec2 fixtureCentre, fixtureHalf;
    bool fixtureTrigger = false;
    float fixtureFriction = 0;
    // The transform as last read, refreshed when the transform is set.
    bool transformDirty = true;
    Vec2 position, scale{1, 1};
    float angle = 0;  // radians, as seen in the plane (mirrored when facing left)
    bool facesLeft = false;
    // The world box as last computed, with the inputs it came from.
    bool boxValid = false;
    Box2 box;
    Vec2 boxMin, boxMax;
    Vec2 boxOffset, boxSize;
  };
  mutable Runtime rt_;
  void ReadTransform() const;
};

class BoxCollider2D : public Collider2D {
  SL_COMPONENT(BoxCollider2D, Collider2D)

 public:
  Vec3 size{1, 1, 0};  // local, before scale

  void SetSize(Vec2 s);
  Vec2 localSize() const override { return size.xy(); }
};

}  // namespace sl
