// A web shot: it flies on, sticks to the first hostile fighter it touches and follows it
// while its binding clip (explosionName) holds and strikes it. A protected (immortal)
// fighter shakes it off at once. A web whose fighter is gone goes too.
#pragma once
#include <string>

#include "skills/skill_object_maregal.h"

namespace sl {

class ArakettWeb : public SkillObjectMaregal {
  SL_COMPONENT(ArakettWeb, SkillObjectMaregal)
 public:
  std::string explosionName;
  bool isCatching = false;

  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  Ref<PlayerController> enemyController;
};

}  // namespace sl
