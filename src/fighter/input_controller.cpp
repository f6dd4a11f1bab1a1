/*
 * Turns button calls into calls on one fighter and keeps a log of them as key presses and
 * releases. Each command notes its key first and only then looks for a fighter to act, so the log
 * can hold commands that had no effect. The fighter comes from the current match's slots, taken in
 * Start or by SwitchPlayer.
 */
#include "fighter/input_controller.h"

#include "fighter/match_link.h"
#include "fighter/player_controller.h"
#include "fighter/skill_control_group.h"
#include "fighter/skill_status.h"

namespace sl {

Ref<InputController> InputController::instance;

SL_DEFINE_COMPONENT(InputController) {
  using C = InputController;
  b.Priority(30);
  b.Field("player", &C::player);
  b.Field("hasStart", &C::hasStart);
  b.Op("MoveLeft", &C::MoveLeft);
  b.Op("MoveRight", &C::MoveRight);
  b.Op("StopMove", &C::StopMove);
  b.Op("StartAttack", &C::StartAttack);
  b.Op("FinishAttack", &C::FinishAttack);
  b.Op("UseSkill", &C::UseSkill);
  b.Op("Jump", &C::Jump);
  b.Op("Charge", &C::Charge);
  b.Op("UnCharge", &C::UnCharge);
  b.Op("Defend", &C::Defend);
  b.Op("StopDefend", &C::StopDefend);
  b.Op("Teleport", &C::Teleport);
  b.Op("SwitchPlayer", &C::SwitchPlayer);
}

// Published at creation as well, so that a spawner starting the match in the same first
// frame already finds it.
void InputController::Awake() { instance = Ref<InputController>(this); }

void InputController::Start() {
  instance = Ref<InputController>(this);
  TakePlayer(0);
}

// When the match gives no answer for the slot, the present player stays; an answer holding an
// empty reference still replaces it.
void InputController::TakePlayer(int slot) {
  if (std::optional<Ref<PlayerController>> held = CurrentMatch().PlayerSlot(slot)) player = *held;
}

// This is no toggle: a second call takes slot 1 again.
void InputController::SwitchPlayer() { TakePlayer(1); }

void InputController::NoteCommand(const std::string& key, bool down) {
  if (!player) return;
  // A let-go of a key that is not held (StopMove lets go of both arrows) is no command.
  if (!down) {
    // The newest event of this key decides, and a key never logged counts as not held. After
    // MoveLeft, StopMove logs a release for left alone, and a second StopMove logs nothing.
    bool held = false;
    for (auto it = commandLog.events().rbegin(); it != commandLog.events().rend(); ++it)
      if (it->event.name == key) {
        held = it->event.kind == InputEventKind::KeyDown;
        break;
      }
    if (!held) return;
  }
  commandLog.Note(key, down, Engine::Current().frameCount());
}

void InputController::MoveLeft() {
  NoteCommand(commandkey::kLeft, true);
  if (PlayerController* p = StartedFighter()) p->ProcessMoveLeft();
}

void InputController::MoveRight() {
  NoteCommand(commandkey::kRight, true);
  if (PlayerController* p = StartedFighter()) p->ProcessMoveRight();
}

void InputController::StopMove() {
  NoteCommand(commandkey::kLeft, false);
  NoteCommand(commandkey::kRight, false);
  if (PlayerController* p = StartedFighter()) p->StopMove();
}

void InputController::StartAttack() {
  NoteCommand(commandkey::kAttack, true);
  PlayerController* p = Fighter();
  if (!p) return;
  // A jump attack does not wait for hasStart; a combo does.
  if (p->isJumping)
    p->JumpAttack();
  else if (hasStart)
    p->StartDoingCombo();
}

// Runs whatever the press led to, even a jump attack or nothing.
void InputController::FinishAttack() {
  NoteCommand(commandkey::kAttack, false);
  if (PlayerController* p = Fighter()) p->FinishDoingCombo();
}

void InputController::UseSkill(int index) {
  // Press and release are noted together, as the skill has no release call of its own. An index
  // without a key skips only the log.
  if (const char* key = commandkey::Skill(index)) {
    NoteCommand(key, true);
    NoteCommand(key, false);
  }
  PlayerController* p = StartedFighter();
  // Skills count from 1 and slots from 0: index 3 reads skillStatus[2] and reports NotReady(2).
  // Index 0 needs its own test, as it would pass the size check and read before the first slot.
  if (!p || index < 1 || static_cast<std::size_t>(index) > p->skillStatus.size()) return;
  const SkillStatus* slot = p->skillStatus[index - 1].get();
  if (slot && slot->canUseSkill)
    p->UseSkill(index);
  else if (SkillControlGroup* group = SkillControlGroup::instance.get())
    group->NotReady(index - 1);
}

void InputController::Jump() {
  NoteCommand(commandkey::kJump, true);
  NoteCommand(commandkey::kJump, false);
  if (PlayerController* p = StartedFighter()) p->Jump();
}

void InputController::Charge() {
  NoteCommand(commandkey::kCharge, true);
  if (PlayerController* p = StartedFighter()) p->Charge();
}

void InputController::UnCharge() {
  NoteCommand(commandkey::kCharge, false);
  if (PlayerController* p = StartedFighter()) p->UnCharge();
}

void InputController::Defend() {
  NoteCommand(commandkey::kGuard, true);
  if (PlayerController* p = Fighter()) p->ChangeToDefend();
}

void InputController::StopDefend() {
  NoteCommand(commandkey::kGuard, false);
  if (PlayerController* p = Fighter()) p->ChangeToUnDefend();
}

void InputController::Teleport() {
  NoteCommand(commandkey::kTeleport, true);
  NoteCommand(commandkey::kTeleport, false);
  if (PlayerController* p = Fighter()) p->ChangeToTeleport();
}

}  // namespace sl
