// A common skill object that hits hostile fighters on contact and never starts a clash: with
// an explosion state it stops and hits every fighter it touches lightly while its end state
// plays; without one it lands one hit and is gone.
#pragma once
#include <string>

#include "skills/skill_object_maregal.h"

namespace sl {

class SkillObjectMaregalOneHit : public SkillObjectMaregal {
  SL_COMPONENT(SkillObjectMaregalOneHit, SkillObjectMaregal)
 public:
  std::string explosionName;

  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace sl
