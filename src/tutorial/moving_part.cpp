/*
 * Slides a marker along x, with the sign of moveSpeed as its direction, and turns it at the x
 * limits or at the edge triggers. The trigger callbacks also keep correct in step with contact
 * with the target. Stop and Restart freeze and release the marker by passing its speed through
 * lastSpeed.
 */
#include "tutorial/moving_part.h"

#include "platform/collider2d.h"

namespace sl {

Ref<MovingPartTraining> MovingPartTraining::instance;

SL_DEFINE_COMPONENT(MovingPart) {
  b.Field("moveSpeed", &MovingPart::moveSpeed);
  b.Field("lastSpeed", &MovingPart::lastSpeed);
  b.Field("correct", &MovingPart::correct);
  b.Field("leftX", &MovingPart::leftX);
  b.Field("rightX", &MovingPart::rightX);
  b.Field("changeDirectionDelay", &MovingPart::changeDirectionDelay);
  b.Op("Stop", &MovingPart::Stop);
  b.Op("ChangeDirection", &MovingPart::ChangeDirection);
  b.Op("SetSpeed", &MovingPart::SetSpeed);
  b.RoutineNamed("DelayedTurn", &MovingPart::DelayedTurn);
}

SL_DEFINE_COMPONENT(MovingPartTraining) {}

void MovingPart::Awake() { templateSpeed_ = moveSpeed; }

void MovingPart::Update() {
  Transform& t = gameObject()->transform;
  Vec3 p = t.position();
  // Scaled by the tick's length: at speed 4, a tick of 0.02 seconds moves it 0.08 units.
  p.x += moveSpeed * Time::deltaTime();
  p.z = 0;
  t.SetPosition(p);
  // Only the limit ahead turns it: a marker already heading back keeps going.
  if ((p.x > rightX && moveSpeed > 0) || (p.x < leftX && moveSpeed < 0)) ChangeDirection();
}

void MovingPart::OnTriggerEnter2D(Collider2D* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  if (!o) return;
  // The sign test stops a double turn: a marker that has already turned at rightX has a negative
  // speed when it touches the right edge.
  if ((o->CompareTag("EdgeRight") && moveSpeed > 0) || (o->CompareTag("EdgeLeft") && moveSpeed < 0))
    ChangeDirection();
  if (o->CompareTag("TargetPart")) correct = true;
}

void MovingPart::OnTriggerExit2D(Collider2D* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  if (o && o->CompareTag("TargetPart")) correct = false;
}

void MovingPart::Stop() {
  StopAllRoutines();
  lastSpeed = moveSpeed;
  moveSpeed = 0;
}

// Two stops in a row also leave lastSpeed at 0; the marker then takes the template's direction
// along with its speed.
void MovingPart::Restart() { moveSpeed = lastSpeed != 0 ? lastSpeed : templateSpeed_; }

Routine MovingPart::DelayedTurn() {
  const float speed = moveSpeed;
  moveSpeed = 0;
  co_await Wait(changeDirectionDelay);
  moveSpeed = -speed;
}

void MovingPartTraining::Start() { instance = Ref<MovingPartTraining>(this); }

}  // namespace sl
