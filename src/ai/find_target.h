// Finds the nearest opposing fighter ahead. Data only until the AI work fills it in.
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
  Ref<PlayerController> enemyController;
  float timeSwitchDirectionFindTarget = 1;

 private:
  Ref<BoxCollider2D> box2D;
  bool isRunningSwitchDirectionThread = false;
};

}  // namespace sl
