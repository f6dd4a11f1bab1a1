// 2D physics: Box2D moves bodies; contacts and queries are the engine's own box tests.
// (Stub: filled in by the physics work.)
#pragma once

namespace sl {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  void Step(float dt);      // one Box2D step of game time (only when dt > 0)
  void EvaluateContacts();  // every tick, also at dt = 0
  void OnSceneUnloaded() {}
};

}  // namespace sl
