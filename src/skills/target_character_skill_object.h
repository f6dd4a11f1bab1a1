// A homing skill object: it flies straight at a point above the opponent it was aimed at (the
// nearest living hostile fighter when it was made) and plays its end state `deltaX` short of
// it. Contacts do nothing; its end state's events deal the hits. Without a target, or once
// the target is gone or its caster has left the fight, it plays its end state where it is.
#pragma once
#include <string>

#include "skills/skill_caster.h"
#include "skills/skill_object_maregal.h"

namespace sl {

class TargetCharacterSkillObject : public SkillObjectMaregal {
  SL_COMPONENT(TargetCharacterSkillObject, SkillObjectMaregal)
 public:
  bool isMoving = true;
  float moveSpeed = 0;
  float deltaX = 0;  // 0 or more
  float deltaYTarget = 0;
  std::string explosionName;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D*) override {}

  PlayerController* target() const { return targetTransform.get(); }

 private:
  void Arrive();
  Ref<PlayerController> targetTransform;
  CasterWatch casterWatch_;
};

}  // namespace sl
