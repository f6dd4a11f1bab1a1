// A falling common skill object that bursts into its "Explosion" state once it drops below a
// height, and stops there. It is not marked as exploding, so it still clashes and hits.
#pragma once
#include "skills/skill_object_maregal.h"

namespace sl {

class SkillObjectMaregalUpgrade : public SkillObjectMaregal {
  SL_COMPONENT(SkillObjectMaregalUpgrade, SkillObjectMaregal)
 public:
  float explosionY = 0;

  void Update() override;
};

}  // namespace sl
