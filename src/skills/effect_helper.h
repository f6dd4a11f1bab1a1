// Explosion objects of the older skills, by type, at one of two fixed stage heights: entry 0
// of transforms for player-side skills, entry 1 for enemy-side ones; x is the most recently
// created fighter's. The last helper to start serves everyone through instance.
#pragma once
#include "fighter/skill_helper.h"

namespace sl {

class EffectHelper : public SkillHelper {
  SL_COMPONENT(EffectHelper, SkillHelper)

 public:
  static Ref<EffectHelper> instance;

  void Start() override;

  // A copy of objects[i] at the side's height; null when the type, the height or the fighter
  // is missing.
  GameObject* GenExplosionEffect(int i, bool isSkillOfEnemy);
  // A copy of objects[type] at the place and turn of transformEffect.
  GameObject* GenExplosionEffect(int type, const GameObject* transformEffect);

 private:
  const GameObject* Explosion(int type) const;
};

}  // namespace sl
