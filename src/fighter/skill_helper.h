// Places a fighter's skill pieces (each fighting for the fighter's side) and its dust cloud;
// slows and restores time for skills.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class SkillHelper : public Component {
  SL_COMPONENT(SkillHelper, Component)
 public:
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<GameObject>> transforms;
  Ref<GameObject> dustEffect;
  Ref<GameObject> dustTransform;

  void SumonObject(int i);
  void SumonDestroyableObject(int i);
  void SumonDumbObject(int i);
  void SumonDustEffect();
  void ShowObject(int i);
  void SlowTimeScale();
  void NormalTimeScale();

 protected:
  void GiveCasterSide(GameObject* piece) const;
};

}  // namespace sl
