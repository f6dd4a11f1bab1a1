// A lobbed acid blob of the tag-based family: thrown once by a force on its own body and
// carried by gravity, it bursts on the first "Player"-tagged object it meets, whichever side
// threw it, and hurts only through "GetDamage" (so its template pairs it with a real hit).
#pragma once
#include "skills/skill_object.h"

namespace sl {

class SproukAxit : public SkillObject {
  SL_COMPONENT(SproukAxit, SkillObject)
 public:
  // The throw; x follows the blob's facing, so one template lobs ahead for either facing.
  float xForce = 0, yForce = 0;

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace sl
