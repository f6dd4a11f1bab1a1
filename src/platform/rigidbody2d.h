// A physics body on an object: Box2D moves it (gravity, impulses, solid contacts) and the
// object's transform follows; positions set by code go into Box2D at once.
#pragma once
#include "platform/object.h"

class b2Body;

namespace sl {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D final : public Component {
  SL_COMPONENT(Rigidbody2D, Component)

 public:
  // Data fields; the setters below apply a change at once, a direct write at the next step.
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  bool fixedRotation = false;

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  // Switching to static stops the body: its velocity is gone when it turns dynamic again.
  void SetBodyType(RigidbodyType2D type);
  void SetMass(float m);
  void SetGravityScale(float s);
  void SetFixedRotation(bool on);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, as seen in the plane
  void SetAngularVelocity(float degreesPerSecond);
  // An impulse of f x 1/60 at the next physics step, whatever the time scale; a force asked
  // for while paused waits for the step, one asked of a non-dynamic body is dropped there.
  void AddForce(Vec2 f);
  Vec2 pendingImpulse() const { return pendingImpulse_; }

  Vec2 position() const;  // of the body, in metres
  bool simulated() const { return body_ != nullptr; }
  b2Body* box2dBody() const { return body_; }

  void OnAttachedToWorld() override;
  void OnDetachedFromWorld() override;
  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }
  void OnActiveChanged() override { Refresh(); }
  void OnTransformSet() override;

 private:
  friend class PhysicsWorld;
  void Refresh();

  // Run-time state is never copied: a copy joins the world on its own.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    bool inWorld = false;
    bool writingBack = false;  // the step is moving the transform; do not push it back
    std::size_t index = SIZE_MAX;
    PhysicsWorld* world = nullptr;
    // What Box2D holds, to notice direct writes of the fields.
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float mass = 0, gravityScale = 0;
    bool fixedRotation = false;
  } rt_;
  b2Body* body_ = nullptr;
  Vec2 storedVelocity_;  // kept while the body is out of the world
  Vec2 pendingImpulse_;
  Vec2 preStepVelocity_;  // before the last step's solve: what a contact begin reports
};

}  // namespace sl
