#include "fighter/input_controller.h"

#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "match/character_holder.h"
#include "match/player_spawner.h"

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

void InputController::TakePlayer(int slot) {
  PlayerSpawner* spawner = PlayerSpawner::instance.get();
  CharacterHolder* holder = spawner ? spawner->characterHolder.get() : nullptr;
  if (!holder || static_cast<std::size_t>(slot) >= holder->players.size()) return;
  player = holder->players[slot];
}

void InputController::SwitchPlayer() { TakePlayer(1); }

void InputController::MoveLeft() {
  if (PlayerController* p = StartedFighter()) p->ProcessMoveLeft();
}

void InputController::MoveRight() {
  if (PlayerController* p = StartedFighter()) p->ProcessMoveRight();
}

void InputController::StopMove() {
  if (PlayerController* p = StartedFighter()) p->StopMove();
}

void InputController::StartAttack() {
  PlayerController* p = Fighter();
  if (!p) return;
  if (p->isJumping)
    p->JumpAttack();
  else if (hasStart)
    p->StartDoingCombo();
}

void InputController::FinishAttack() {
  if (PlayerController* p = Fighter()) p->FinishDoingCombo();
}

void InputController::UseSkill(int index) {
  PlayerController* p = StartedFighter();
  if (!p || index < 1 || static_cast<std::size_t>(index) > p->skillStatus.size()) return;
  const SkillStatus* slot = p->skillStatus[index - 1].get();
  if (slot && slot->canUseSkill) p->UseSkill(index);
}

void InputController::Jump() {
  if (PlayerController* p = StartedFighter()) p->Jump();
}

void InputController::Charge() {
  if (PlayerController* p = StartedFighter()) p->Charge();
}

void InputController::UnCharge() {
  if (PlayerController* p = StartedFighter()) p->UnCharge();
}

void InputController::Defend() {
  if (PlayerController* p = Fighter()) p->ChangeToDefend();
}

void InputController::StopDefend() {
  if (PlayerController* p = Fighter()) p->ChangeToUnDefend();
}

void InputController::Teleport() {
  if (PlayerController* p = Fighter()) p->ChangeToTeleport();
}

}  // namespace sl
