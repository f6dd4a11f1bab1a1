// The fighters of both sides in slots; slot 0 of players is the one the player steers.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class PlayerController;

class CharacterHolder : public Component {
  SL_COMPONENT(CharacterHolder, Component)
 public:
  std::vector<Ref<PlayerController>> players{2};
  std::vector<Ref<PlayerController>> enemies{2};
  int currentIndexPlayer = 0;
  int currentIndexEnemy = 0;
  bool hasSwitchPlayer = false;

  void AddPlayer(PlayerController* p);
  void AddEnemy(PlayerController* e);
  void AddEnemySurvival(PlayerController* e);
  float GetMinCharPosX() const;
  float GetMaxCharPosX() const;
  float GetMinCharPosY() const;
  float GetMaxCharPosY() const;
  virtual void SwtichPlayer();
};

}  // namespace sl
