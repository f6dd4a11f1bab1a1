// Marotte's first puppet: flies out along its facing, strikes the first opponent its ray
// meets (its strike clip deals the hits), or turns back after maxMoveLength, flies home and
// ends its caster's skill on the last stretch. It neither hits on contact nor leaves with the
// screen. Tied to the caster's skill: an interrupted caster calls it home at once, and a
// puppet gone before it ended the skill ends it.
#pragma once
#include <string>

#include "skills/skill_object_maregal.h"
#include "skills/skill_session.h"

namespace sl {

class Pupet1 : public SkillObjectMaregal {
  SL_COMPONENT(Pupet1, SkillObjectMaregal)
 public:
  float moveAttackSpeed = 0;
  float moveFinishSpeed = 0;  // negative: back home
  float maxMoveLength = 0;
  float currentMoveLength = 0;
  std::string attackName, finishName;
  bool isMoving = false;
  float deltaXToFinishPlayer = 0;
  Ref<PlayerController> parentObject;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D*) override {}
  void OnBecameInvisible() override {}
  void OnDestroy() override;

  void SetParentObject(PlayerController* parent);
  void ChangeToAttack();
  void ChangeToFinish();
  void PlayerFinish();
  bool IsHitEnemy();

 private:
  SkillSession session_;
  bool finishedPlayer_ = false;
};

}  // namespace sl
