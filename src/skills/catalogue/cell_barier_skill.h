// A skill that sends the fighter to a fixed hiding place on the stage and brings it back
// to another fixed place after a while, reappearing with its "Teleport" clip.
#pragma once
#include "platform/engine.h"

namespace sl {

class CellBarierSkill : public Component {
  SL_COMPONENT(CellBarierSkill, Component)
 public:
  float newXPos = 0, newYPos = 0;        // where it goes, world coordinates
  float origionalX = 0, origionalY = 0;  // where it comes back to, world coordinates
  float deltaTime = 1;                   // seconds spent away

  void Teleport();

 private:
  Routine ComeBack();
};

}  // namespace sl
