// Marotte's catching puppet, driven by its clips: it catches the first opponent its ray
// meets, shrinks it inside itself, frozen and stunned, strikes it while holding it and spits
// it out with a knock-down. It neither hits on contact nor leaves with the screen. However
// it goes, a held opponent is let go whole: its body free, its size back, its stun ended.
#pragma once
#include <string>

#include "skills/skill_object_maregal.h"

namespace sl {

class Pupet3 : public SkillObjectMaregal {
  SL_COMPONENT(Pupet3, SkillObjectMaregal)
 public:
  std::string finishAttack, finishNormal;
  std::string loopName;
  bool isMoving = false;
  bool isCatchEnemy = false;
  Ref<PlayerController> enemy;
  Ref<GameObject> catchTransform;
  float origionalScaleX = 1, origionalScaleY = 1;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D*) override {}
  void OnBecameInvisible() override {}
  void OnDestroy() override;

  void CatchEnemy();
  void StartToFallDown();
  void ChangeToLoop();
  void ChangeToFinish();
  void GenEnemy();
  void StunEnemy();
  void CastAttack(int isStrongAtk) override;
  PlayerController* CatchFirstEnemy();
  bool IsHitEnemy();

 private:
  bool Holding() const { return isCatchEnemy && !released_ && enemy; }
  void LetGo();  // body free and size back
  bool released_ = false;
};

}  // namespace sl
