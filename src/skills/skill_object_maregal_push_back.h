// A common skill object that shoves the opponent it was aimed at by a fixed force, whichever
// way it faces. The opponent is the nearest living hostile fighter when the object is made.
#pragma once
#include "skills/skill_object_maregal.h"

namespace sl {

class SkillObjectMaregalPushBack : public SkillObjectMaregal {
  SL_COMPONENT(SkillObjectMaregalPushBack, SkillObjectMaregal)
 public:
  float xForce = 0;
  float yForce = 0;

  void Start() override;  // the common first frame, then the aim
  void PushBack();

  PlayerController* target() const { return target_.get(); }

 private:
  Ref<PlayerController> target_;
};

}  // namespace sl
