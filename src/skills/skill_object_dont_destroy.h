// A tag-based damage zone that is never used up: it hurts every fighter of the other side's
// tag it touches through "GetDamage" and wipes out any "Skill"-tagged piece that enters it.
#pragma once
#include "platform/engine.h"

namespace sl {

class Collider2D;

class SkillObjectDontDestroy : public Component {
  SL_COMPONENT(SkillObjectDontDestroy, Component)
 public:
  bool hasExplosionSound = true;
  float damage = 0;
  bool isSkillOfEnemy = false;
  int typeExplosion = 0;

  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace sl
