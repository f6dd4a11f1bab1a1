// Sums each side's health after every change, drives both health bars, removes the fallen,
// hands the player's control to the second fighter and ends the match.
#pragma once
#include "platform/engine.h"

namespace sl {

class CharacterHolder;

class HealthWatcher : public Component {
  SL_COMPONENT(HealthWatcher, Component)
 public:
  float maxPlayerHealth = 0;
  float maxEnemyHealth = 0;
  float currentPlayersHealth = 0;
  float currentEnemiesHealth = 0;
  Ref<CharacterHolder> characterHolder;
  static Ref<HealthWatcher> instance;

  void Start() override;
  void Update() override;
  void UpdateHealthBar();

 private:
  int PresentFighters() const;
  int fightersAtLastSum = 0;
};

}  // namespace sl
