// A pulling ray: while isActive, every fighter hostile to the carrier on the ray ahead of it
// (along the carrier's facing) reels and is drawn toward the carrier, no closer than
// minDistance. It deals no damage; the carrier itself and its friends are never pulled.
#pragma once
#include <vector>

#include "platform/engine.h"
#include "platform/physics_queries.h"

namespace sl {

class HutSkill : public Component {
  SL_COMPONENT(HutSkill, Component)
 public:
  float rayLength = 0;
  bool isActive = false;
  float hutSpeed = 0;        // units per second
  float minDistance = 0.9f;  // centre to centre, where the pull lets go
  float stunTime = 0.3f;     // how long a pulled fighter reels after the pull

  void Update() override;

 private:
  std::vector<RaycastHit2D> hits;
};

}  // namespace sl
