/*
 * Ends a projectile on contact with its victim's tag or on leaving the screen. The contact shows
 * the explosion before removing the piece and deals no damage itself; subclasses can call
 * SendDamage for that.
 */
#include "skills/skill_object.h"

#include "platform/collider2d.h"
#include "skills/effect_helper.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillObject) {
  b.Field("hasExplosionSound", &SkillObject::hasExplosionSound)
      .Field("damage", &SkillObject::damage)
      .Field("isSkillOfEnemy", &SkillObject::isSkillOfEnemy)
      .Field("typeExplosion", &SkillObject::typeExplosion)
      .Field("caster", &SkillObject::caster);
}

// explosionSound is a SoundManager member, so a subclass can pass its own sound. hasExplosionSound
// mutes the sound alone; the effect does not depend on it.
void SkillObject::Explode(void (SoundManager::*explosionSound)()) const {
  if (EffectHelper* fx = EffectHelper::instance.get())
    fx->GenExplosionEffect(typeExplosion, isSkillOfEnemy);
  if (!hasExplosionSound) return;
  SoundManager* s = SoundManager::Instance.get();
  if (!s) return;
  // An enemy's piece of the hit type sounds like a blow.
  if (isSkillOfEnemy && typeExplosion == kHitExplosionType)
    s->HitSound();
  else
    (s->*explosionSound)();
}

void SkillObject::SendDamage(GameObject* to, float amount) {
  if (to) to->SendMessage("GetDamage", amount);
}

void SkillObject::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()) return;
  if (!other->gameObject()->CompareTag(VictimTag())) return;
  Explode(&SoundManager::ExplosionSound);
  Remove();
}

void SkillObject::OnBecameInvisible() { Remove(); }

}  // namespace sl
