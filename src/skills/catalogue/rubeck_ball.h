// Rubeck's ball: a common skill object that flies straight at its target's place while it has
// one (never past it), on by its own speeds without one, and stands still while exploding.
#pragma once
#include "skills/skill_object_maregal.h"

namespace sl {

class RubeckBall : public SkillObjectMaregal {
  SL_COMPONENT(RubeckBall, SkillObjectMaregal)
 public:
  Ref<GameObject> target;
  float moveSpeed = 0;  // homing speed

  void Update() override;
};

}  // namespace sl
