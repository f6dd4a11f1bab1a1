// Gumra's thrown fist: flies on, clamps onto the first hostile fighter it touches and holds
// it stunned (catchDamage at once) for timeBeforeExplosion seconds, then bursts with a strong
// box hit. A held fighter knocked down meanwhile is let go with a harmless burst; a hostile
// skill met in flight blows up both. Once its caster is out (knocked out, handed over,
// replaced) it holds nobody: a held fighter is let go to rest.
#pragma once
#include "skills/skill_caster.h"
#include "skills/skill_object_maregal.h"

namespace sl {

class GumraBodyPart : public SkillObjectMaregal {
  SL_COMPONENT(GumraBodyPart, SkillObjectMaregal)
 public:
  float timeBeforeExplosion = 0;
  float catchDamage = 10;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnDestroy() override;

  void ChangeToExplosion() override;
  void MakelightingChargeSound();
  bool IsCatching() const { return isCatchingEnemy; }

 private:
  bool isCatchingEnemy = false;
  Ref<PlayerController> enemyController;
  CasterWatch casterWatch_;

  Routine Explode();
  void Burst(bool withHit);
  void SitOnEnemy();
};

}  // namespace sl
