/*
 * Gives every effect the same path: a helper method picks a template, and PlaceEffect copies it
 * onto the target, moves the copy's renderers to the effect layer and schedules its removal. An
 * empty template slot or a null target ends quietly with nothing placed.
 */
#include "skills/struck_fighter_effects.h"

#include "platform/collider2d.h"
#include "platform/particles.h"

namespace sl {

Ref<SpecialEffectsHelper> SpecialEffectsHelper::Instance;

SL_DEFINE_COMPONENT(SpecialEffectsHelper) {
  b.Field("skillEffect", &SpecialEffectsHelper::skillEffect)
      .Field("miniBlastEffect", &SpecialEffectsHelper::miniBlastEffect)
      .Field("bigExplosionEffect", &SpecialEffectsHelper::bigExplosionEffect)
      .Field("centerExplosionEffect", &SpecialEffectsHelper::centerExplosionEffect);
}

namespace {

// Recurses because a layer set on one object's renderers does not reach those of its children.
void SetLayerInTree(GameObject& obj) {
  for (Renderer* r : obj.GetComponents<Renderer>()) r->sortingLayer = kEffectSortingLayer;
  for (auto& child : obj.children()) SetLayerInTree(*child);
}

// One particle system decides for the whole effect, so in an effect with several, the others are
// cut off or outlast their particles by its startLifetime.
float LifetimeOf(const GameObject& obj) {
  if (const auto* p = obj.GetComponentInChildren<ParticleSystem>(true)) return p->startLifetime;
  return 1;  // an effect without particles still goes
}

}  // namespace

GameObject* PlaceEffect(const GameObject* effect, const GameObject* target) {
  if (!effect || !target) return nullptr;
  Vec3 at = target->transform.position();
  if (const auto* box = target->GetComponent<BoxCollider2D>()) {
    const Vec2 c = box->bounds().center();
    at = {c.x, c.y, 0};
  }
  // Matters when there is no box, as the position then still carries the target's own z.
  at.z = 0;
  GameObject* copy = Engine::Current().Instantiate(*effect, at, target->transform.eulerAngles());
  SetLayerInTree(*copy);
  Engine::Current().Destroy(copy, LifetimeOf(*copy));
  return copy;
}

void SpecialEffectsHelper::Awake() {
  if (!Instance) Instance = Ref<SpecialEffectsHelper>(this);  // the first one wins
}

void SpecialEffectsHelper::GenRandomSkillEffect(GameObject* target) {
  // Without sparks there is no valid index to draw, so the empty list must be caught first.
  if (!target || skillEffect.empty()) return;
  const int i = Rand().Range(0, static_cast<int>(skillEffect.size()));
  PlaceEffect(skillEffect[static_cast<std::size_t>(i)].get(), target);
}

void SpecialEffectsHelper::GenMiniBlastEffect(GameObject* target) {
  PlaceEffect(miniBlastEffect.get(), target);
}

void SpecialEffectsHelper::GenBigExplosionEffect(GameObject* target) {
  PlaceEffect(bigExplosionEffect.get(), target);
}

void SpecialEffectsHelper::GenCenterExplosionEffect(GameObject* target) {
  PlaceEffect(centerExplosionEffect.get(), target);
}

}  // namespace sl
