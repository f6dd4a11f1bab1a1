/*
 * Makes copies of the explosion templates in objects. The overload with a side works out the place
 * from the lead living fighter and a fixed height, the others take the place from the caller, and
 * all of them look up the template through Explosion and return null when it has none.
 */
#include "skills/effect_helper.h"

#include "fighter/player_controller.h"
#include "skills/skill_caster.h"

namespace sl {

Ref<EffectHelper> EffectHelper::instance;

SL_DEFINE_COMPONENT(EffectHelper) {}

void EffectHelper::Start() { instance = Ref<EffectHelper>(this); }  // the last one wins

// The negative test must come before the cast, which would turn -1 into a huge index.
const GameObject* EffectHelper::Explosion(int type) const {
  if (type < 0 || static_cast<std::size_t>(type) >= objects.size()) return nullptr;
  return objects[static_cast<std::size_t>(type)].get();
}

GameObject* EffectHelper::GenExplosionEffect(int i, bool isSkillOfEnemy) {
  const GameObject* explosion = Explosion(i);
  const std::size_t side = isSkillOfEnemy ? 1 : 0;
  using Side = PlayerController::type_object;
  // The side is reversed on purpose: an enemy's skill strikes the player's side, so that is where
  // its explosion belongs.
  PlayerController* fighter = LeadLivingFighter(isSkillOfEnemy ? Side::PLAYER : Side::ENEMY);
  if (!explosion || !fighter || transforms.size() <= side || !transforms[side]) return nullptr;
  const Transform& height = transforms[side]->transform;
  // Only y comes from the height entry; a fighter at x 4 and an entry at y 2 give (4, 2, 0).
  const Vec3 at{fighter->gameObject()->transform.position().x, height.position().y, 0};
  const Vec3 turn =
      isSkillOfEnemy ? height.eulerAngles() : fighter->gameObject()->transform.eulerAngles();
  return Engine::Current().Instantiate(*explosion, at, turn);
}

GameObject* EffectHelper::GenExplosionEffect(int type, const GameObject* transformEffect) {
  if (!transformEffect) return nullptr;
  return GenExplosionEffectAt(type, transformEffect->transform.position(),
                              transformEffect->transform.eulerAngles());
}

GameObject* EffectHelper::GenExplosionEffectAt(int type, Vec3 position, Vec3 euler) {
  const GameObject* explosion = Explosion(type);
  if (!explosion) return nullptr;
  return Engine::Current().Instantiate(*explosion, position, euler);
}

}  // namespace sl
