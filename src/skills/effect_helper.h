// Explosion objects of the older skills, by type, at one of two fixed stage heights: entry 0
// of transforms for player-side skills, entry 1 for enemy-side ones; x is that of the lead
// living fighter of the side the skill strikes. The last helper to start serves everyone
// through instance.
#pragma once
#include "fighter/skill_helper.h"

namespace sl {

class EffectHelper : public SkillHelper {
  SL_COMPONENT(EffectHelper, SkillHelper)

 public:
  static Ref<EffectHelper> instance;

  void Start() override;

  // A copy of objects[i] at the side's height, over the lead living fighter of the side the
  // skill strikes (the player's side for an enemy's skill); null when the type, the height or
  // a standing fighter of that side is missing.
  GameObject* GenExplosionEffect(int i, bool isSkillOfEnemy);
  // A copy of objects[type] at the place and turn of transformEffect.
  GameObject* GenExplosionEffect(int type, const GameObject* transformEffect);
  // The same at a place and turn read earlier (from an object that is going).
  GameObject* GenExplosionEffectAt(int type, Vec3 position, Vec3 euler);
  // Whether objects holds an effect for that type.
  bool HasExplosion(int type) const { return Explosion(type) != nullptr; }

 private:
  const GameObject* Explosion(int type) const;
};

}  // namespace sl
