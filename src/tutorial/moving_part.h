// The Ki bar's sliding marker: moves along x, turns at its limits and at the bar's edge
// pieces, and knows while it touches the target zone. The tutorial's marker publishes itself.
#pragma once
#include "platform/engine.h"

namespace sl {

class MovingPart : public Component {
  SL_COMPONENT(MovingPart, Component)
 public:
  float moveSpeed = 4;   // units per second along x; the sign is the direction
  float lastSpeed = 0;   // the speed before the last stop
  bool correct = false;  // touching an object tagged "TargetPart"
  float leftX = -4, rightX = 4;
  float changeDirectionDelay = 0.1f;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  // Freezes the marker (a pending delayed turn is called off, so it stays frozen).
  void Stop();
  // Slides again after a stop: at lastSpeed, or at the template's speed when the stop came
  // while it stood still (during a delayed turn).
  void Restart();
  void ChangeDirection() { moveSpeed = -moveSpeed; }
  void SetSpeed(float speed) { moveSpeed = speed; }
  // Stands still for changeDirectionDelay, then goes on the other way.
  Routine DelayedTurn();

 private:
  float templateSpeed_ = 0;
};

class MovingPartTraining : public MovingPart {
  SL_COMPONENT(MovingPartTraining, MovingPart)
 public:
  static Ref<MovingPartTraining> instance;

  void Start() override;
};

}  // namespace sl
