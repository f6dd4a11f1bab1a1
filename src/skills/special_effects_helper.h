// Hit sparks and blasts on a struck fighter. The effects work gives it its templates.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class SpecialEffectsHelper : public Component {
  SL_COMPONENT(SpecialEffectsHelper, Component)
 public:
  std::vector<Ref<GameObject>> skillEffect;
  static Ref<SpecialEffectsHelper> Instance;
  int sparks = 0;  // hit sparks placed so far

  void Awake() override;
  virtual void GenRandomSkillEffect(GameObject* target);
};

}  // namespace sl
