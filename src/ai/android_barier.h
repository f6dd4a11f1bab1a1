// The machine's barrier: a shape on a child of the fighter that comes back at half size
// whenever it has been hidden.
#pragma once
#include "fighter/my_game_object.h"

namespace sl {

class AndroidBarier : public MyGameObject {
  SL_COMPONENT(AndroidBarier, MyGameObject)
 public:
  void OnDisable() override;
  void OnBecameInvisible() override {}  // keeps the size it has
};

}  // namespace sl
