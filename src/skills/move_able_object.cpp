/*
 * Moves the piece by speed times frame time: moveSpeedX 5 over 0.02 s with direction -1 shifts x
 * by -0.1.
 */
#include "skills/move_able_object.h"

namespace sl {

SL_DEFINE_COMPONENT(MoveAbleObject) {
  b.Field("moveSpeedX", &MoveAbleObject::moveSpeedX)
      .Field("moveSpeedY", &MoveAbleObject::moveSpeedY);
}

void MoveAbleObject::Update() {
  const float dt = Time::deltaTime();
  Transform& t = gameObject()->transform;
  const Vec3 p = t.position();
  t.SetPosition({p.x + moveSpeedX * dt * GetIntDirection(), p.y + moveSpeedY * dt, 0});
}

}  // namespace sl
