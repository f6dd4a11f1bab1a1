// The older, tag-based skill projectile: which side it belongs to. The detectors read it;
// its flight and contacts come with the projectile work.
#pragma once
#include "fighter/my_game_object.h"

namespace sl {

class SkillObject : public MyGameObject {
  SL_COMPONENT(SkillObject, MyGameObject)
 public:
  bool isSkillOfEnemy = false;  // hurts "Player"-tagged objects; otherwise "Enemy"-tagged ones
};

}  // namespace sl
