// Makes a fighter's mirror or first puppet at sumonPoint, fighting for the fighter's side
// and tied to the fighter's skill.
#pragma once
#include "platform/engine.h"

namespace sl {

class SumonMirrorScript : public Component {
  SL_COMPONENT(SumonMirrorScript, Component)
 public:
  Ref<GameObject> sumonObject;  // template
  Ref<GameObject> sumonPoint;

  void SumonMirrorObject();
  void SumonPupetObject();

 private:
  GameObject* Sumon();
};

}  // namespace sl
