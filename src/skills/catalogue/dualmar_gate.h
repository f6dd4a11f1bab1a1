// Tesval's gate: it drops from above (hitting, exploding or clashing on the way down as any
// skill object does), lands at `minY` with a bang, leaves a ground effect that hurts the
// caster's enemies, then a burst of smoke, and is gone.
#pragma once
#include "platform/routine.h"
#include "skills/skill_object_maregal.h"

namespace sl {

class DualmarGate : public SkillObjectMaregal {
  SL_COMPONENT(DualmarGate, SkillObjectMaregal)
 public:
  float minY = 0;                // landing height, world y
  Ref<GameObject> groundEffect;  // template, a SkillObjectMaregal
  Ref<GameObject> groundEffectTransform;
  Ref<GameObject> smokeEffect;  // template
  Ref<GameObject> smokeEffectTransform;
  float delayToDissappear = 0, delayToRemove = 0;  // seconds
  bool isMoving = true;                            // falling

  void Update() override;

  bool landed() const { return landed_; }

 private:
  Routine Landing();
  GameObject* MakeForSide(const Ref<GameObject>& tmpl, const Ref<GameObject>& at);
  bool landed_ = false;
};

}  // namespace sl
