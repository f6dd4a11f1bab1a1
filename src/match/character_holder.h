// The fighters of both sides in slots; slot 0 of players is the one the player steers.
// Answers the cameras' questions about where the fighters stand and hands the player's
// control to the second fighter of the side when the lead falls.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class PlayerController;

class CharacterHolder : public Component {
  SL_COMPONENT(CharacterHolder, Component)
 public:
  static constexpr int kMinSlots = 2;

  // Slot counts are scene values; the battle check at load holds them to kMinSlots.
  int playerSlots = kMinSlots;
  int enemySlots = kMinSlots;
  std::vector<Ref<PlayerController>> players;
  std::vector<Ref<PlayerController>> enemies;
  int currentIndexPlayer = 0;
  int currentIndexEnemy = 0;
  bool hasSwitchPlayer = false;

  void Awake() override;

  // Into the next free slot of the side; a full side refuses with a log line.
  void AddPlayer(PlayerController* newPlayer);
  void AddEnemy(PlayerController* newEnemy);
  // Survival: the new opponent takes slot 0 from the beaten one; the count stays.
  void AddEnemySurvival(PlayerController* newE);

  // The fighters' extent; each starts from 0, so it always includes 0.
  float GetMinCharPosX() const;
  float GetMaxCharPosX() const;
  float GetMinCharPosY() const;
  float GetMaxCharPosY() const;

  // The lead has fallen: control passes to a living second fighter, once.
  virtual void SwtichPlayer();

  PlayerController* Player(int slot) const;
  PlayerController* Enemy(int slot) const;
};

}  // namespace sl
