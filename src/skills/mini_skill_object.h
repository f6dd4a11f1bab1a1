// A small tag-based piece: on its first victim it shows the explosion, plays the mini
// explosion (or a blow for an enemy's hit-type piece), hurts through "GetDamage" and goes.
#pragma once
#include "skills/skill_object.h"

namespace sl {

class MiniSkillObject : public SkillObject {
  SL_COMPONENT(MiniSkillObject, SkillObject)
 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace sl
