#include "skills/skill_box_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillBoxHelper) {
  b.Field("characterController", &SkillBoxHelper::characterController);
  b.Op("CastStrongSkillAtk", &SkillBoxHelper::CastStrongSkillAtk);
}

void SkillBoxHelper::Start() {
  if (const PlayerController* f = characterController.get()) skillType = f->currentTypeObject;
}

void SkillBoxHelper::CastStrongSkillAtk() {
  // The carrier's side may have been set after this box's first frame.
  if (const PlayerController* f = characterController.get()) skillType = f->currentTypeObject;
  CastAttack(1);
}

}  // namespace sl
