// A small common skill object that bursts on the first hostile fighter it touches: a light
// hit with a mini blast, then it is gone. It flies and leaves the screen as the common one.
#pragma once
#include "skills/skill_object_maregal.h"

namespace sl {

class MiniBlast : public SkillObjectMaregal {
  SL_COMPONENT(MiniBlast, SkillObjectMaregal)
 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace sl
