// The Box2D side of the world: bodies and fixtures mirror the live components.
#include "platform/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/physics_continuous.h"

namespace sl {

namespace {

// Every constructed world, until its destructor runs. A function-local static is built on first
// use, so it is ready whichever world comes first.
std::vector<const PhysicsWorld*>& LiveWorlds() {
  static std::vector<const PhysicsWorld*> worlds;
  return worlds;
}

b2BodyType ToBox2d(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// The angle of an object as seen in the plane: its z rotation, mirrored when it faces left.
float PlaneAngle(const Transform& t) {
  // Worked example: 30 degrees facing left becomes -30, about -0.524 rad. fmod keeps the sign, so
  // -450 becomes -90, and the test for 0 also turns a negative zero into plain 0. WriteBack
  // applies the same mirroring in reverse, so the two must change together.
  float z = t.eulerAngles().z;
  if (t.FacesLeft()) z = -z;
  z = std::fmod(z, 360.f);
  return z == 0 ? 0 : z * std::numbers::pi_v<float> / 180.f;
}

// Looks at this object's own components only, not at its parents, and takes the first simulated
// body. Null means a solid collider needs a static body of its own.
Rigidbody2D* SimulatedBodyOn(const GameObject& obj) {
  for (auto& c : obj.components())
    if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->simulated()) return rb;
  return nullptr;
}

// Areas on one body (or one object without a body) never touch one another.
const void* Attachment(const Collider2D& c) {
  // The pointer serves as an identity to compare, which is why a body and an object can share one
  // untyped result.
  if (Rigidbody2D* rb = c.attachedRigidbody()) return rb;
  return c.gameObject();
}

constexpr float kMinHalfExtent = 0.001f;  // Box2D refuses degenerate polygons
// Far beyond any stage, still well inside what Box2D's float maths handles: data is checked
// to stay inside these, and a scale or a far throw that leaves them is held at the edge
// rather than handed to Box2D (its assertions end the process).
constexpr float kMaxHalfExtent = 1000.0f;
constexpr float kMaxOffset = 10000.0f;

float Within(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

// The half size of a fixture from a box's world size, and its centre, as Box2D may take them.
Vec2 FixtureHalf(Vec2 size) {
  return {Within(size.x * 0.5f, kMinHalfExtent, kMaxHalfExtent),
          Within(size.y * 0.5f, kMinHalfExtent, kMaxHalfExtent)};
}
Vec2 FixtureCentre(Vec2 centre) {
  return {Within(centre.x, -kMaxOffset, kMaxOffset), Within(centre.y, -kMaxOffset, kMaxOffset)};
}

}  // namespace

// Solid areas meet in Box2D only when the layer matrix lets their layers touch.
class PhysicsWorld::LayerFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    if (fa->IsSensor() || fb->IsSensor()) return false;
    // BuildFixture stores the collider's address in the user data; the cast here must match the
    // type written there.
    auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    if (!a || !b || Attachment(*a) == Attachment(*b)) return false;
    return CurrentPhysicsSettings().CanTouch(a->gameObject()->layer(), b->gameObject()->layer());
  }
};

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<LayerFilter>()),
      world_(std::make_unique<b2World>(b2Vec2(0, -30))),
      continuousScratch_(std::make_unique<ContinuousScratch>()) {
  world_->SetContactFilter(filter_.get());
  // Bodies are few; a sleeping body would not notice a teleport into the air.
  world_->SetAllowSleeping(false);
  LiveWorlds().push_back(this);
}

// Components may outlive the world, so their pointers into it are cleared by hand. The Box2D
// bodies and fixtures need no separate destruction: they go with world_.
PhysicsWorld::~PhysicsWorld() {
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  for (Collider2D* c : colliders_) {
    c->rt_.index = SIZE_MAX;
    c->rt_.fixture = nullptr;
    c->rt_.ownBody = nullptr;
    c->rt_.host = nullptr;
    c->rt_.world = nullptr;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->body_ = nullptr;
    rb->rt_.index = SIZE_MAX;
    rb->rt_.world = nullptr;
  }
  world_->SetContactFilter(nullptr);
}

bool PhysicsWorld::IsLive(const PhysicsWorld* w) {
  if (!w) return false;
  auto& live = LiveWorlds();
  // Compares addresses without following w, so a pointer to a destroyed world may be passed in.
  return std::find(live.begin(), live.end(), w) != live.end();
}

void PhysicsWorld::OnSceneUnloaded() {
  std::erase_if(pendingEnds_, [](const PendingEnd& p) { return !p.survivor; });
}

// ---- membership ----

void PhysicsWorld::AddCollider(Collider2D& c) {
  queryDirty_ = true;
  // The order matters: BuildFixture places a free collider's static body from the cached position
  // and angle, so ReadTransform has to run before it. The index is taken before the push, which
  // makes it the new slot.
  c.rt_.world = this;
  c.rt_.index = colliders_.size();
  colliders_.push_back(&c);
  c.ReadTransform();
  BuildFixture(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  queryDirty_ = true;
  // Its pairs end now, for the other side only.
  for (std::size_t i = 0; i < touching_.size();) {
    Pair& p = touching_[i];
    if (p.a != &c && p.b != &c) {
      ++i;
      continue;
    }
    Collider2D* survivor = p.a == &c ? p.b : p.a;
    // Only a pair whose begin was delivered is owed an end. The survivor is kept twice: the Ref
    // tells whether it still exists, the raw address lets DropPendingOf match it.
    if (p.announced) pendingEnds_.push_back({Ref<Collider2D>(survivor), survivor, &c, p.kind});
    // A plain erase rather than a swap with the last element, because touching_ has to stay
    // sorted.
    touching_.erase(touching_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  DestroyFixture(c, /*keepBody=*/false);
  std::size_t i = c.rt_.index;
  // Constant-time removal: the last collider moves into the freed slot and learns its new index.
  // Removing slot 0 of three puts the collider from slot 2 there. If c is itself the last, it is
  // assigned to itself, so its index may be invalidated only afterwards.
  colliders_[i] = colliders_.back();
  colliders_[i]->rt_.index = i;
  colliders_.pop_back();
  c.rt_.index = SIZE_MAX;
}

void PhysicsWorld::DropPendingOf(Collider2D& c) {
  std::erase_if(pendingEnds_,
                [&](const PendingEnd& p) { return p.gone == &c || p.survivorRaw == &c; });
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  const Transform& t = rb.gameObject()->transform;
  Vec3 p = t.position();
  b2BodyDef def;
  def.type = ToBox2d(rb.bodyType);
  def.position.Set(p.x, p.y);
  def.angle = PlaneAngle(t);
  def.fixedRotation = rb.fixedRotation;
  def.gravityScale = rb.gravityScale;
  // The stored velocity is what RemoveBody saved, so a body taken out and put back keeps moving. A
  // static body has no velocity to restore.
  if (rb.bodyType != RigidbodyType2D::Static)
    def.linearVelocity.Set(rb.storedVelocity_.x, rb.storedVelocity_.y);
  rb.body_ = world_->CreateBody(&def);
  rb.rt_.world = this;
  rb.rt_.index = bodies_.size();
  // These copies record what Box2D was told; SyncBody compares the fields with them to find later
  // changes.
  rb.rt_.type = rb.bodyType;
  rb.rt_.mass = rb.mass;
  rb.rt_.gravityScale = rb.gravityScale;
  rb.rt_.fixedRotation = rb.fixedRotation;
  bodies_.push_back(&rb);
  RehostColliders(*rb.gameObject());
  // BuildFixture already sets the mass for each collider it hosts; this call covers a body that
  // received none.
  ApplyMass(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  GameObject& obj = *rb.gameObject();
  // Must be read while the Box2D body still exists; AddBody hands it to the next one.
  rb.storedVelocity_ = rb.velocity();
  // Hosted fixtures go first, while the body still holds them.
  for (auto& comp : obj.components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->rt_.host == &rb)
      DestroyFixture(*c, false);
  // DestroyBody frees any fixtures still attached, which would leave rt_.fixture dangling in their
  // colliders; that is why the loop above detaches them first.
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  std::size_t i = rb.rt_.index;
  bodies_[i] = bodies_.back();
  bodies_[i]->rt_.index = i;
  bodies_.pop_back();
  rb.rt_.index = SIZE_MAX;
  // With the body gone, its colliders look for another host or get a static body of their own.
  RehostColliders(obj);
}

// ---- Box2D fixtures ----

void PhysicsWorld::RehostColliders(GameObject& obj) {
  Rigidbody2D* host = SimulatedBodyOn(obj);
  for (auto& comp : obj.components()) {
    auto* c = dynamic_cast<Collider2D*>(comp.get());
    if (!c || !c->inPhysics() || c->rt_.world != this) continue;
    // Already on the right body, so the fixture and its contacts are left undisturbed.
    if (c->rt_.fixture && c->rt_.host == host) continue;
    DestroyFixture(*c, false);
    BuildFixture(*c);
  }
}

void PhysicsWorld::BuildFixture(Collider2D& c) {
  Rigidbody2D* host = SimulatedBodyOn(*c.gameObject());
  // Triggers never touch in the solver (the filter refuses sensors) and our own contacts
  // and queries read the collider itself; a free-standing trigger needs no Box2D fixture,
  // which spares moving it through the broad phase every tick. A hosted one keeps its
  // fixture: it weighs in the body's mass.
  if (!host && c.isTrigger) {
    if (c.rt_.ownBody) {
      world_->DestroyBody(c.rt_.ownBody);
      c.rt_.ownBody = nullptr;
    }
    c.rt_.host = nullptr;
    return;
  }
  b2Body* body = nullptr;
  if (host) {
    if (c.rt_.ownBody) {
      world_->DestroyBody(c.rt_.ownBody);
      c.rt_.ownBody = nullptr;
    }
    body = host->body_;
  } else {
    if (!c.rt_.ownBody) {
      if (c.rt_.transformDirty) c.ReadTransform();
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(c.rt_.position.x, c.rt_.position.y);
      def.angle = c.rt_.angle;
      c.rt_.ownBody = world_->CreateBody(&def);
    }
    body = c.rt_.ownBody;
  }
  c.rt_.host = host;

  const Vec2 centre = FixtureCentre(c.localCentre());
  const Vec2 half = FixtureHalf(c.worldSize());
  b2PolygonShape shape;
  shape.SetAsBox(half.x, half.y, b2Vec2(centre.x, centre.y), 0);
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = c.friction;
  def.isSensor = c.isTrigger;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  c.rt_.fixture = body->CreateFixture(&def);
  c.rt_.fixtureCentre = centre;
  c.rt_.fixtureHalf = half;
  c.rt_.fixtureTrigger = c.isTrigger;
  c.rt_.fixtureFriction = c.friction;
  if (host) ApplyMass(*host);
}

// keepBody spares a free collider's static body when the fixture is rebuilt at once. A host loses
// this box's share of the mass data, so its mass is applied again.
void PhysicsWorld::DestroyFixture(Collider2D& c, bool keepBody) {
  if (c.rt_.fixture) {
    c.rt_.fixture->GetBody()->DestroyFixture(c.rt_.fixture);
    c.rt_.fixture = nullptr;
    if (c.rt_.host && c.rt_.host->body_) ApplyMass(*c.rt_.host);
  }
  if (c.rt_.ownBody && !keepBody) {
    world_->DestroyBody(c.rt_.ownBody);
    c.rt_.ownBody = nullptr;
  }
  c.rt_.host = nullptr;
}

void PhysicsWorld::SyncFixture(Collider2D& c) {
  queryDirty_ = true;
  if (!c.rt_.fixture) {
    if (c.inPhysics() && c.rt_.world == this && !c.isTrigger) BuildFixture(c);  // trigger no more
    return;
  }
  const Vec2 centre = FixtureCentre(c.localCentre());
  const Vec2 half = FixtureHalf(c.worldSize());
  if (centre == c.rt_.fixtureCentre && half == c.rt_.fixtureHalf &&
      c.isTrigger == c.rt_.fixtureTrigger && c.friction == c.rt_.fixtureFriction)
    return;
  DestroyFixture(c, /*keepBody=*/true);
  BuildFixture(c);
}

void PhysicsWorld::ColliderMoved(Collider2D& c) {
  queryDirty_ = true;
  c.ReadTransform();
  // Only a free solid collider has its own body to move; a hosted one is carried by its host. The
  // comparison avoids a needless broad-phase update.
  if (c.rt_.ownBody) {
    b2Vec2 p(c.rt_.position.x, c.rt_.position.y);
    if (p != c.rt_.ownBody->GetPosition() || c.rt_.angle != c.rt_.ownBody->GetAngle())
      c.rt_.ownBody->SetTransform(p, c.rt_.angle);
  }
  SyncFixture(c);  // scale or facing may have reshaped it
}

void PhysicsWorld::Refilter(GameObject& obj) {
  queryDirty_ = true;
  for (auto& comp : obj.components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->rt_.fixture) {
      c->rt_.fixture->Refilter();
      refiltered_ = true;
    }
}

// ---- Box2D bodies ----

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Recomputes mass, centre and inertia from the fixtures, then scales them to rb.mass. If the
  // boxes weigh 2 and rb.mass is 6, the inertia is tripled as well. A mass of 0 or less keeps the
  // weight computed from the fixtures.
  b->ResetMassData();
  if (rb.mass <= 0) return;
  b2MassData md;
  b->GetMassData(&md);
  if (md.mass > 0) md.I *= rb.mass / md.mass;
  md.mass = rb.mass;
  b->SetMassData(&md);
}

// Pushes fields written directly on the component into Box2D, touching only those that differ from
// the copies in rt_.
void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b) return;
  auto& rt = rb.rt_;
  bool massDirty = false;
  if (rb.bodyType != rt.type) {
    bool wasStatic = rt.type == RigidbodyType2D::Static;
    b->SetType(ToBox2d(rb.bodyType));
    if (wasStatic || rb.bodyType == RigidbodyType2D::Static) {
      // Stopping: a body that was static starts again from rest.
      b->SetLinearVelocity(b2Vec2_zero);
      b->SetAngularVelocity(0);
    }
    b->SetAwake(true);
    rt.type = rb.bodyType;
    // Box2D recomputes mass from the fixtures when the type or fixed rotation changes, which would
    // lose rb.mass without ApplyMass at the end.
    massDirty = true;
  }
  if (rb.fixedRotation != rt.fixedRotation) {
    b->SetFixedRotation(rb.fixedRotation);
    rt.fixedRotation = rb.fixedRotation;
    massDirty = true;
  }
  if (rb.gravityScale != rt.gravityScale) {
    b->SetGravityScale(rb.gravityScale);
    rt.gravityScale = rb.gravityScale;
  }
  if (rb.mass != rt.mass) {
    rt.mass = rb.mass;
    massDirty = true;
  }
  if (massDirty) ApplyMass(rb);
}

void PhysicsWorld::BodyMoved(Rigidbody2D& rb) {
  const Transform& t = rb.gameObject()->transform;
  Vec3 p = t.position();
  float angle = PlaneAngle(t);
  b2Vec2 bp(p.x, p.y);
  if (bp == rb.body_->GetPosition() && angle == rb.body_->GetAngle()) return;
  rb.body_->SetTransform(bp, angle);
  rb.body_->SetAwake(true);
}

void PhysicsWorld::WriteBack(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  // The solver does not move static bodies, so there is nothing to copy back.
  if (b->GetType() == b2_staticBody) return;
  Transform& t = rb.gameObject()->transform;
  Vec3 p = t.position();
  b2Vec2 bp = b->GetPosition();
  bool moved = bp.x != p.x || bp.y != p.y;
  bool turned = !rb.fixedRotation && b->GetAngle() != PlaneAngle(t);
  if (!moved && !turned) return;
  // Raised only around the two setters, to mark these transform changes as coming from the solver.
  rb.rt_.writingBack = true;
  // Box2D knows x and y only; the object keeps its own z.
  if (moved) t.SetPosition({bp.x, bp.y, p.z});
  if (turned) {
    Vec3 e = t.eulerAngles();
    float deg = b->GetAngle() * 180.f / std::numbers::pi_v<float>;
    e.z = t.FacesLeft() ? -deg : deg;
    t.SetEulerAngles(e);
  }
  rb.rt_.writingBack = false;
}

void PhysicsWorld::Step(float dt) {
  if (dt <= 0) return;
  const PhysicsSettings& s = CurrentPhysicsSettings();
  world_->SetGravity({s.gravity.x, s.gravity.y});
  if (settingsVersion_ != PhysicsSettingsVersion()) {
    settingsVersion_ = PhysicsSettingsVersion();
    for (Collider2D* c : colliders_)
      if (c->rt_.fixture) {
        c->rt_.fixture->Refilter();
        refiltered_ = true;
      }
  }
  // Direct writes of the data fields reach Box2D here.
  for (std::size_t i = 0; i < colliders_.size(); ++i) SyncFixture(*colliders_[i]);
  for (Rigidbody2D* rb : bodies_) {
    SyncBody(*rb);
    rb->preStepVelocity_ = rb->velocity();
    Vec2 impulse = rb->pendingImpulse_;
    if (impulse.x != 0 || impulse.y != 0) {
      if (rb->body_->GetType() == b2_dynamicBody) {
        rb->body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
        rb->preStepVelocity_ = rb->velocity();
      }
      rb->pendingImpulse_ = {};
    }
  }
  const bool pass =
      continuousPass_ == ContinuousPass::Always ||
      ContinuousPassMayImpact(*world_, *filter_, refiltered_, dt, *continuousScratch_);
  world_->SetContinuousPhysics(pass);
  const bool check = !pass && continuousPass_ == ContinuousPass::Checked;
  if (check) NoteSweepStarts(*world_, sweepStarts_);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  refiltered_ = false;
  ++continuousCounts_.steps;
  continuousCounts_.passes += pass;
  if (check && ContinuousPassWouldImpact(*world_, sweepStarts_)) ++continuousCounts_.wrongSkips;
  for (std::size_t i = 0; i < bodies_.size(); ++i) WriteBack(*bodies_[i]);
}

}  // namespace sl
