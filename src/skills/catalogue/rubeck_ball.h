// Rubeck's ball: a common skill object that flies straight at its target's place while it has
// one (never past it), on by its own speeds without one or once its caster has left the
// fight, and stands still while exploding.
#pragma once
#include "skills/skill_caster.h"
#include "skills/skill_object_maregal.h"

namespace sl {

class RubeckBall : public SkillObjectMaregal {
  SL_COMPONENT(RubeckBall, SkillObjectMaregal)
 public:
  Ref<GameObject> target;
  float moveSpeed = 0;  // homing speed

  void Start() override;
  void Update() override;

 private:
  CasterWatch casterWatch_;
};

}  // namespace sl
