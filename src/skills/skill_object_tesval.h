// One segment of a beam (the beam is its parent): it hits hostile fighters inside it lightly
// every `delayCastAtkTime` seconds and strongly once when the beam is hidden or removed. A
// one-hit segment instead bursts the whole beam on the first hostile fighter it touches.
#pragma once
#include "skills/skill_object_maregal.h"

namespace sl {

class SkillObjectTesval : public SkillObjectMaregal {
  SL_COMPONENT(SkillObjectTesval, SkillObjectMaregal)
 public:
  bool isOneHitSkill = false;
  float delayCastAtkTime = 0;  // above 0
  float currentTimeCastAtkTime = 0;

  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnDisable() override;
};

}  // namespace sl
