// The one object of the battle scene that the on-screen buttons (and the gamepad) talk to:
// it knows the controlled fighter, holds most commands back until the match has started,
// and forwards each command to the fighter.
#pragma once
#include "fighter/command_log.h"
#include "platform/engine.h"

namespace sl {

class PlayerController;

class InputController : public Component {
  SL_COMPONENT(InputController, Component)
 public:
  Ref<PlayerController> player;
  bool hasStart = false;
  CommandLog commandLog;  // what the player asked for, whatever the fighter made of it

  static Ref<InputController> instance;

  void Awake() override;
  void Start() override;

  // Held back until the match starts.
  void MoveLeft();
  void MoveRight();
  void StopMove();
  void UseSkill(int index);
  void Jump();
  void Charge();
  void UnCharge();
  // A jump attack works at once; a ground combo waits for the start.
  void StartAttack();
  // Always let through.
  void FinishAttack();
  void Defend();
  void StopDefend();
  void Teleport();
  // Hands control to the second player-side fighter.
  void SwitchPlayer();
  // Logs a command of the controlled fighter (buttons, pad and keyboard alike).
  void NoteCommand(const std::string& key, bool down);

 private:
  // The controlled fighter while it is present (a fallen one is gone 2 s after death).
  PlayerController* Fighter() const { return player.get(); }
  PlayerController* StartedFighter() const { return hasStart ? player.get() : nullptr; }
  void TakePlayer(int slot);
};

}  // namespace sl
