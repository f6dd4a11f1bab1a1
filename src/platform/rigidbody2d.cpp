/*
 * Ties a component to its Box2D body. Refresh adds or removes the body as attachment, activity and
 * enabling change. While a body exists the setters pass changes on to the physics world; without
 * one, the fields and storedVelocity_ hold them. Angular velocity is in degrees per second here
 * and in radians inside Box2D.
 */
#include "platform/rigidbody2d.h"

#include <box2d/box2d.h>

#include <numbers>

#include "platform/engine.h"
#include "platform/physics.h"

namespace sl {

SL_DEFINE_COMPONENT(Rigidbody2D) {
  b.Field("bodyType", &Rigidbody2D::bodyType);
  b.Field("mass", &Rigidbody2D::mass);
  b.Field("gravityScale", &Rigidbody2D::gravityScale);
  b.Field("fixedRotation", &Rigidbody2D::fixedRotation);
  // 0 takes the mass from the boxes' area; a body that falls upwards never lands.
  b.CheckValues([](const Rigidbody2D& r, std::vector<ClassInfo::ValueFault>& out) {
    CheckRange(out, "mass", r.mass, {0, 10000, "kg"});
    CheckRange(out, "gravityScale", r.gravityScale, {0, 100});
  });
}

// Takes the data fields alone: body, stored velocity and pending impulse start empty, so two
// components never share one body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType(other.bodyType),
      mass(other.mass),
      gravityScale(other.gravityScale),
      fixedRotation(other.fixedRotation) {}

Rigidbody2D::~Rigidbody2D() {
  // The world can be gone before the component, so IsLive is asked before the pointer is followed.
  if (simulated() && PhysicsWorld::IsLive(rt_.world)) rt_.world->RemoveBody(*this);
}

void Rigidbody2D::Refresh() {
  GameObject* go = gameObject();
  bool want = rt_.inWorld && go && go->activeInHierarchy() && enabled();
  // Several callbacks can report the same state; stopping here keeps a body from being added or
  // removed twice.
  if (want == simulated()) return;
  if (want) {
    if (Engine::HasCurrent()) Engine::Current().physics().AddBody(*this);
  } else if (PhysicsWorld::IsLive(rt_.world)) {
    rt_.world->RemoveBody(*this);
  }
}

void Rigidbody2D::OnAttachedToWorld() {
  rt_.inWorld = true;
  Refresh();
}

void Rigidbody2D::OnDetachedFromWorld() {
  rt_.inWorld = false;
  Refresh();
}

void Rigidbody2D::OnTransformSet() {
  if (simulated() && !rt_.writingBack) rt_.world->BodyMoved(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == RigidbodyType2D::Static) storedVelocity_ = {};
  bodyType = type;
  if (simulated()) rt_.world->SyncBody(*this);
}

void Rigidbody2D::SetMass(float m) {
  mass = m;
  if (simulated()) rt_.world->SyncBody(*this);
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale = s;
  if (simulated()) rt_.world->SyncBody(*this);
}

void Rigidbody2D::SetFixedRotation(bool on) {
  fixedRotation = on;
  if (simulated()) rt_.world->SyncBody(*this);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return storedVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!body_) {
    if (bodyType != RigidbodyType2D::Static) storedVelocity_ = v;
    return;
  }
  // bodyType may have been written directly. Box2D ignores a velocity set on a static body, so one
  // just made dynamic must be synced first or v would be lost.
  if (rt_.type != bodyType) rt_.world->SyncBody(*this);
  body_->SetLinearVelocity({v.x, v.y});
  if (v.x != 0 || v.y != 0) body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * 180.f / std::numbers::pi_v<float> : 0.f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!body_) return;
  body_->SetAngularVelocity(degreesPerSecond * std::numbers::pi_v<float> / 180.f);
}

void Rigidbody2D::AddForce(Vec2 f) {
  // Calls add up until the step: at a tick of 1/60 s, two forces of (60, 0) leave (2, 0).
  pendingImpulse_ += f * static_cast<float>(Engine::kTickSeconds);
}

Vec2 Rigidbody2D::position() const {
  // Without a body the transform's place is given, and without an object zero.
  if (!body_) return gameObject() ? gameObject()->transform.position().xy() : Vec2{};
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

}  // namespace sl
