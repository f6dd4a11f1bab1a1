// Places the fighters of a match. The fighter reads the mode flags through instance; the
// match-flow work gives it its placement.
#pragma once
#include "platform/engine.h"

namespace sl {

class CharacterHolder;

class PlayerSpawner : public Component {
  SL_COMPONENT(PlayerSpawner, Component)
 public:
  static constexpr int MODE_SOLO = 1, MODE_TEAM = 2, MODE_SURVIVAL = 3;
  bool isTestSkillMode = false;
  bool isTeamBattle = false;
  int mode = MODE_SOLO;
  bool isTrainingMode = false;
  Ref<CharacterHolder> characterHolder;

  static Ref<PlayerSpawner> instance;
  void Awake() override;
  // The ready announcement has played: the opponents fight and the player's buttons work.
  virtual void StartGame();
};

}  // namespace sl
