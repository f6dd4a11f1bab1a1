#include "platform/physics.h"

namespace sl {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::EvaluateContacts() {}
}  // namespace sl
