/*
 * Counts sparks rather than drawing them: each call with a target adds one to sparks, and a null
 * target adds nothing.
 */
#include "skills/special_effects_helper.h"

namespace sl {

Ref<SpecialEffectsHelper> SpecialEffectsHelper::Instance;

SL_DEFINE_COMPONENT(SpecialEffectsHelper) {
  b.Field("skillEffect", &SpecialEffectsHelper::skillEffect);
}

void SpecialEffectsHelper::Awake() {
  if (!Instance) Instance = Ref<SpecialEffectsHelper>(this);  // the first one wins
}

void SpecialEffectsHelper::GenRandomSkillEffect(GameObject* target) {
  if (!target) return;
  ++sparks;
}

}  // namespace sl
