// A tag-based skill piece that moves in world space: x in the direction it faces, y upward.
#pragma once
#include "fighter/my_game_object.h"

namespace sl {

class MoveAbleObject : public MyGameObject {
  SL_COMPONENT(MoveAbleObject, MyGameObject)
 public:
  float moveSpeedX = 0;
  float moveSpeedY = 0;

  void Update() override;  // z is flattened to 0 every frame
};

}  // namespace sl
