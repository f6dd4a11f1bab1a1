// The match controller: the stage's walking limits and the end of the match. The fighter
// reaches it through Instance; the match-flow work gives it its states and panels.
#pragma once
#include "platform/engine.h"

namespace sl {

class GameController : public Component {
  SL_COMPONENT(GameController, Component)
 public:
  float minPointX = -8, maxPointX = 8;
  int gameOverCalls = 0;   // how often "GameOver" was asked for
  int nextEnemyCalls = 0;  // how often the survival ladder was asked for the next opponent

  static Ref<GameController> Instance;
  void Awake() override;
  virtual Routine GameOver();
  virtual void GenNextEnemy();
};

}  // namespace sl
