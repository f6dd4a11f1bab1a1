// Gives the AI its target: the nearest fighter of the other side straight ahead. With none
// in sight it turns the fighter around from time to time until one comes into view.
#pragma once
#include "platform/engine.h"

namespace sl {

class PlayerController;
class BoxCollider2D;

class FindTarget : public Component {
  SL_COMPONENT(FindTarget, Component)
 public:
  float findTargetLength = 10;
  Ref<PlayerController> characterController;
  Ref<PlayerController> enemyController;  // the last target found
  float timeSwitchDirectionFindTarget = 1;

  void Start() override;
  void OnDisable() override;  // cancels a pending turn-around

  // The search; when it finds nothing it also starts the turn-around, unless one is pending.
  PlayerController* UpdateTargetEnemy();
  // The same search without the turn-around.
  PlayerController* UpdateTargetEnemyOneTime();
  // The first opposing fighter along the facing direction within viewLength, or nullptr;
  // team mates neither count nor block the view.
  PlayerController* CastFirstEnemy(float viewLength);

  Routine SwitchDirectionFindTarget();

 private:
  void FetchOwn();

  Ref<BoxCollider2D> box2D;
  bool isRunningSwitchDirectionThread = false;
};

}  // namespace sl
