// Places one opponent, its AI on unless the scene says otherwise, for scenes that need
// nothing else of a match.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class PlayerController;

class EnemySpawner : public Component {
  SL_COMPONENT(EnemySpawner, Component)
 public:
  std::vector<Ref<GameObject>> enemies;  // templates
  Ref<GameObject> spawnPoint;
  Ref<PlayerController> enemyController;
  bool isTestMode = false;  // place nothing
  bool isAIOn = true;       // false: the opponent stands until told what to do (the lessons)

  static Ref<EnemySpawner> instance;

  void Awake() override;
  void Start() override;
};

}  // namespace sl
