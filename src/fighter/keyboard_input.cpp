// The keyboard layout of the player's fighter, for desktops. It drives the fighter
// directly and is not held back before the match starts, unlike the on-screen buttons.
#include "fighter/command_log.h"
#include "fighter/input_controller.h"
#include "fighter/player_controller.h"
#include "platform/input.h"

namespace sl {

namespace {
// The layout's keys the training views log as the player's commands.
void LogKeys(const Input& in, PlayerController& self) {
  InputController* controls = InputController::instance.get();
  if (!controls || controls->player.get() != &self) return;
  static const char* const kKeys[] = {"Left", "Right", "A", "Space", "G", "C", "S", "D", "F", "T"};
  for (const char* key : kKeys) {
    if (in.GetKeyDown(key)) controls->NoteCommand(key, true);
    if (in.GetKeyUp(key)) controls->NoteCommand(key, false);
  }
}
}  // namespace

void PlayerController::ListenInput() {
  if (autoController) return;
  LogKeys(CurrentInput(), *this);
  ListenKeys(CurrentInput());
}

void PlayerController::ListenKeys(const Input& in) {
  using S = type_state;

  if (in.GetKeyDown("G")) ChangeToDefend();
  if (in.GetKeyUp("G") && currentState == S::DEFEND && !isJumping) ChangeToIdle();

  // Both arrows in one frame: right wins.
  const bool right = in.GetKeyDown("Right");
  if (right) ProcessMoveRight();
  if (in.GetKeyDown("Left") && !right) ProcessMoveLeft();
  if ((in.GetKeyUp("Left") || in.GetKeyUp("Right")) && currentState == S::MOVING) ChangeToIdle();

  if (in.GetKeyDown("Space")) Jump();

  if (in.GetKeyDown("C") && (currentState == S::IDLE || currentState == S::MOVING) && !isJumping)
    ChangeToCharge();
  if (in.GetKeyUp("C")) UnCharge();

  if (in.GetKeyDown("A")) {
    if (isJumping)
      JumpAttack();
    else
      isDoingCombo = true;
  }
  if (in.GetKeyUp("A")) isDoingCombo = false;

  if (in.GetKeyDown("S")) UseSkill(1);
  if (in.GetKeyDown("D")) UseSkill(2);
  if (in.GetKeyDown("F")) UseSkill(3);

  // Self-hits to try the hit reactions; developers only.
  if (IsDevMode()) {
    if (in.GetKeyDown("K")) {
      StopBody();
      GetLightAttack(5);
    }
    if (in.GetKeyDown("L")) {
      StopBody();
      GetStrongAttack(5);
    }
  }

  if (in.GetKeyDown("T")) ChangeToTeleport();
}

}  // namespace sl
