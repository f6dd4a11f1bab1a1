// Short-lived particle effects on a struck object: a random hit spark, a mini blast, a big
// explosion or a centre explosion, each at the centre of the object's body box. The first
// helper of a scene serves everyone through Instance.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

inline constexpr char kEffectSortingLayer[] = "Effect";

class SpecialEffectsHelper : public Component {
  SL_COMPONENT(SpecialEffectsHelper, Component)

 public:
  static Ref<SpecialEffectsHelper> Instance;

  std::vector<Ref<GameObject>> skillEffect;  // the hit sparks, one drawn per hit
  Ref<GameObject> miniBlastEffect;
  Ref<GameObject> bigExplosionEffect;
  Ref<GameObject> centerExplosionEffect;

  void Awake() override;

  virtual void GenRandomSkillEffect(GameObject* target);
  void GenMiniBlastEffect(GameObject* target);
  void GenBigExplosionEffect(GameObject* target);
  void GenCenterExplosionEffect(GameObject* target);
};

// Places a copy of an effect template on target: at the centre of its body box with z 0,
// turned as target is, drawn on the "Effect" layer and removed after its particles' life.
// Returns the copy, or null when either is missing.
GameObject* PlaceEffect(const GameObject* effect, const GameObject* target);

}  // namespace sl
