// 2D physics: Box2D moves bodies and resolves solid contacts between layers that may touch;
// contacts (begin/end) and queries are the engine's own box tests over the live colliders.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/collider2d.h"
#include "platform/layers.h"
#include "platform/physics_queries.h"
#include "platform/ref.h"
#include "platform/rigidbody2d.h"

class b2World;

namespace sl {

struct SweepStart;
struct ContinuousScratch;

// What a solid contact callback sees, from the receiving side: the other object, its area
// and body, and this side's own area. Valid during the callback only.
struct Collision2D {
  GameObject* gameObject = nullptr;     // the other object
  Collider2D* collider = nullptr;       // the other object's area
  Collider2D* otherCollider = nullptr;  // this side's own area
  Rigidbody2D* rigidbody = nullptr;     // the other area's body, if any
  Vec2 relativeVelocity;                // other body's velocity minus this side's
  Transform* transform() const { return gameObject ? &gameObject->transform : nullptr; }
};

enum class ContactKind : std::uint8_t { Solid = 0, Trigger = 1 };

class PhysicsWorld {
 public:
  // Box2D keeps resting boxes about 0.015 m apart; solid pairs this close still touch.
  static constexpr float kContactSkin = 0.02f;
  static constexpr int kVelocityIterations = 4;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(float dt);  // one Box2D step of game time (only when dt > 0)

  // Box2D's continuous pass: in every step, or only in steps where it could find an impact
  // (the same play: a pass that finds none changes nothing); Checked also replays the pass's
  // search after each step it left out and counts those where it would have found one.
  enum class ContinuousPass { Always, Gated, Checked };
  void SetContinuousPass(ContinuousPass pass) { continuousPass_ = pass; }
  struct ContinuousCounts {
    std::uint64_t steps = 0, passes = 0, wrongSkips = 0;
  };
  const ContinuousCounts& continuousCounts() const { return continuousCounts_; }
  void EvaluateContacts();  // every tick, also at dt = 0
  void OnSceneUnloaded();

  // Queries over every live collider, triggers included, nearest first; ties by creation.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float length,
                                       LayerMask mask) const;
  std::vector<Collider2D*> OverlapBoxAll(Vec2 centre, Vec2 size, float angleDegrees,
                                         LayerMask mask) const;
  LayerMask DefaultQueryLayers() const;  // every layer but "IgnoreRaycast"

  b2World& box2d() { return *world_; }
  // A world a component still points at may be gone (engines come and go in tests).
  static bool IsLive(const PhysicsWorld* w);
  const std::vector<Collider2D*>& colliders() const { return colliders_; }
  std::size_t touchingPairs() const { return touching_.size(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  class LayerFilter;

  struct Pair {
    std::uint64_t idA, idB;
    ContactKind kind;
    Collider2D* a;
    Collider2D* b;
    bool announced;  // begin delivered, so an end is owed
  };
  // An end owed to the surviving side of a pair whose other area left. The leaving area
  // stays valid until it is delivered: a leave for good (destroy) delivers at once.
  struct PendingEnd {
    Ref<Collider2D> survivor;
    Collider2D* survivorRaw;
    Collider2D* gone;
    ContactKind kind;
  };

  // Membership, kept by the components' hooks.
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void FlushEndsOf(Collider2D& gone);  // the area is about to go for good

  // Box2D side.
  void RehostColliders(GameObject& obj);
  void BuildFixture(Collider2D& c);
  void DestroyFixture(Collider2D& c, bool keepBody);
  void SyncFixture(Collider2D& c);  // rebuild when shape or kind differs from Box2D's
  void ColliderMoved(Collider2D& c);
  void DropPendingOf(Collider2D& c);  // the area is being deleted
  void SyncBody(Rigidbody2D& rb);
  void ApplyMass(Rigidbody2D& rb);
  void BodyMoved(Rigidbody2D& rb);
  void Refilter(GameObject& obj);
  void WriteBack(Rigidbody2D& rb);

  // Contacts.
  void ComputeTouching(std::vector<Pair>& out);
  void DeliverPendingEnds();
  void Notify(Collider2D& self, Collider2D& other, ContactKind kind, bool begin);

  std::unique_ptr<LayerFilter> filter_;
  std::unique_ptr<b2World> world_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Pair> touching_;  // sorted by (idA, idB, kind)
  std::vector<PendingEnd> pendingEnds_;
  std::uint64_t settingsVersion_ = 0;
  ContinuousPass continuousPass_ = ContinuousPass::Gated;
  bool refiltered_ = false;  // a fixture's contacts were marked for filtering since the step
  ContinuousCounts continuousCounts_;
  std::unique_ptr<ContinuousScratch> continuousScratch_;
  std::vector<SweepStart> sweepStarts_;  // for the check after a step left out
  // Scratch for the sweep.
  struct Entry {
    Collider2D* c;
    const Box2* box;       // the area's cached box
    float min[2], max[2];  // bounds by axis: x, y
    int layer;
    const void* attachment;  // body or object it moves with; null until first needed
  };
  std::vector<Entry> scratch_;
  std::vector<Pair> nextTouching_;
  std::vector<Pair> ended_, begun_;
  std::deque<std::vector<Ref<Component>>> notifyTargets_;  // by nesting level
  std::size_t notifyDepth_ = 0;
  // Flat bounds of every live area for queries, rebuilt when an area moved, changed or came
  // and went (setters and transforms say so), and once a tick for direct field writes.
  struct QueryBox {
    Vec2 min, max;
    std::uint32_t layerBit;
    Collider2D* c;
  };
  void PrepareQueries() const;
  mutable std::vector<QueryBox> queryBoxes_;
  mutable std::vector<RaycastHit2D> rayHits_;  // scratch for one ray
  mutable bool queryDirty_ = true;
  mutable std::uint64_t queryFrame_ = UINT64_MAX;
};

}  // namespace sl
