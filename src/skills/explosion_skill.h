// A player-side tag-based piece that explodes on every "Enemy" it passes and flies on: it
// stops moving sideways but keeps its vertical speed. An enemy-side one hits nothing.
#pragma once
#include "skills/skill_object.h"

namespace sl {

class ExplosionSkill : public SkillObject {
  SL_COMPONENT(ExplosionSkill, SkillObject)
 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace sl
