// A hit box carried by a fighter: it takes its side from that fighter and gives a strong ray
// hit when the fighter's clip asks.
#pragma once
#include "skills/skill_object_maregal.h"

namespace sl {

class SkillBoxHelper : public SkillObjectMaregal {
  SL_COMPONENT(SkillBoxHelper, SkillObjectMaregal)
 public:
  Ref<PlayerController> characterController;

  void Start() override;  // its own first frame: the common one's animator stays empty
  void CastStrongSkillAtk();
};

}  // namespace sl
