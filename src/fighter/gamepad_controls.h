// A gamepad as a second set of buttons: stick or d-pad to move, face buttons to attack,
// jump, guard and teleport, shoulder buttons and triggers to charge and use the skills.
// Every pad action ends in the same input controller call as its on-screen button.
#pragma once
#include "platform/engine.h"

namespace sl {

class Input;
class InputController;

class GamepadControls : public Component {
  SL_COMPONENT(GamepadControls, Component)
 public:
  float stickDeadZone = 0.5f;     // how far the stick goes before it counts as a move
  float triggerThreshold = 0.5f;  // how far a trigger goes before it counts as pressed

  void Update() override;

  // The move direction the pads ask for now: -1, 0 or 1.
  int PadDirection(const Input& in) const;

 private:
  void Steer(InputController& controls, int direction);
  void Triggers(InputController& controls, const Input& in);

  // What the pads held last frame, to turn holds into press and release.
  int heldDirection_ = 0;
  bool leftTrigger_ = false, rightTrigger_ = false;
};

}  // namespace sl
