/*
 * Each frame this polls the connected pads and turns what they report into input controller calls.
 * Buttons have their own down and up events, while triggers and the move direction are levels,
 * compared with last frame's stored values so that a call goes out only on a change.
 */
#include "fighter/gamepad_controls.h"

#include "fighter/input_controller.h"
#include "platform/input.h"

namespace sl {

SL_DEFINE_COMPONENT(GamepadControls) {
  b.Field("stickDeadZone", &GamepadControls::stickDeadZone);
  b.Field("triggerThreshold", &GamepadControls::triggerThreshold);
}

namespace {

struct PadButton {
  const char* name;
  void (InputController::*press)();
  void (InputController::*release)();  // null: nothing on release
};

// Only calls without arguments fit this table, so the skill buttons, which pass an index, are
// handled apart from it.
const PadButton kButtons[] = {
    {"A", &InputController::StartAttack, &InputController::FinishAttack},
    {"B", &InputController::Jump, nullptr},
    {"X", &InputController::Defend, &InputController::StopDefend},
    {"Y", &InputController::Teleport, nullptr},
    {"LeftShoulder", &InputController::Charge, &InputController::UnCharge},
};

}  // namespace

int GamepadControls::PadDirection(const Input& in) const {
  for (int pad : in.connectedPads()) {
    bool left = in.GetPadButton(pad, "DPadLeft");
    bool right = in.GetPadButton(pad, "DPadRight");
    float x = in.GetPadAxis(pad, "LeftX");
    if (x <= -stickDeadZone) left = true;
    if (x >= stickDeadZone) right = true;
    // Left and right together cancel out and the next pad is asked, so the first pad with a clear
    // direction wins.
    if (left != right) return right ? 1 : -1;
  }
  return 0;
}

void GamepadControls::Steer(InputController& controls, int direction) {
  // A held direction makes no further calls. Going from 1 to -1 gives StopMove then MoveLeft;
  // going to 0 gives StopMove alone.
  if (direction == heldDirection_) return;
  // A reversal lets go of the old direction first: a walk starts only from rest.
  if (heldDirection_ != 0) controls.StopMove();
  heldDirection_ = direction;
  if (direction > 0)
    controls.MoveRight();
  else if (direction < 0)
    controls.MoveLeft();
}

void GamepadControls::Triggers(InputController& controls, const Input& in) {
  bool left = false, right = false;
  for (int pad : in.connectedPads()) {
    left = left || in.GetPadAxis(pad, "TriggerLeft") >= triggerThreshold;
    right = right || in.GetPadAxis(pad, "TriggerRight") >= triggerThreshold;
  }
  // The pads are merged before this test: pulling a trigger on a second pad while the first holds
  // its own is no new press.
  if (left && !leftTrigger_) controls.UseSkill(2);
  if (right && !rightTrigger_) controls.UseSkill(3);
  leftTrigger_ = left;
  rightTrigger_ = right;
}

void GamepadControls::Update() {
  InputController* controls = InputController::instance.get();
  // Leaves before the held values are touched, so they still describe the last frame that had a
  // controller.
  if (!controls) return;
  const Input& in = CurrentInput();
  for (int pad : in.connectedPads()) {
    for (const PadButton& b : kButtons) {
      if (in.GetPadButtonDown(pad, b.name)) (controls->*b.press)();
      if (b.release && in.GetPadButtonUp(pad, b.name)) (controls->*b.release)();
    }
    if (in.GetPadButtonDown(pad, "RightShoulder")) controls->UseSkill(1);
  }
  Triggers(*controls, in);
  Steer(*controls, PadDirection(in));
}

}  // namespace sl
