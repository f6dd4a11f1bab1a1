// A shadow of the fighter that walks forward and strikes once: every enemy on its ray in the
// frame it first finds one takes the blow, then it stands still until its time is up and
// fades away. It neither hits on contact nor clashes with skills.
#pragma once
#include <string>

#include "skills/skill_object_maregal.h"

namespace sl {

class TavrinClone : public SkillObjectMaregal {
  SL_COMPONENT(TavrinClone, SkillObjectMaregal)
 public:
  float timeAlive = 1;
  std::string dissappearStateName;
  bool isMoving = true;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void RemoveObj();
  Routine RemoveThread();

 private:
  bool hasAttack = false;
};

}  // namespace sl
