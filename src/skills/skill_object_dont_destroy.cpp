/*
 * Answers a trigger contact by the tag of the object that entered. A fighter of the opposing tag
 * gets an explosion effect, a sound and a GetDamage message, while a Skill-tagged object is
 * destroyed with an explosion in its place. The zone itself stays, so it can act again on the next
 * contact.
 */
#include "skills/skill_object_dont_destroy.h"

#include "platform/collider2d.h"
#include "skills/effect_helper.h"
#include "skills/skill_object.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillObjectDontDestroy) {
  b.Field("hasExplosionSound", &SkillObjectDontDestroy::hasExplosionSound)
      .Field("damage", &SkillObjectDontDestroy::damage)
      .Field("isSkillOfEnemy", &SkillObjectDontDestroy::isSkillOfEnemy)
      .Field("typeExplosion", &SkillObjectDontDestroy::typeExplosion);
}

void SkillObjectDontDestroy::OnTriggerEnter2D(Collider2D* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  if (!o) return;
  // Either helper may be absent; damage is still sent then.
  EffectHelper* fx = EffectHelper::instance.get();
  SoundManager* sound = SoundManager::Instance.get();
  if (o->CompareTag("Enemy") && !isSkillOfEnemy) {
    if (fx) fx->GenExplosionEffect(typeExplosion, false);
    if (hasExplosionSound && sound) sound->ExplosionSound();
    o->SendMessage("GetDamage", damage);
  }
  if (o->CompareTag("Player") && isSkillOfEnemy) {
    if (fx) fx->GenExplosionEffect(typeExplosion, true);
    if (hasExplosionSound && sound) {
      if (typeExplosion == kHitExplosionType)
        sound->HitSound();
      else
        sound->ExplosionSound();
    }
    o->SendMessage("GetDamage", damage);
  }
  // isSkillOfEnemy is not asked here: pieces of either side are destroyed.
  if (o->CompareTag("Skill")) {
    // Where the piece was, read before it goes.
    const Vec3 at = o->transform.position();
    const Vec3 turn = o->transform.eulerAngles();
    Destroy(o);
    if (sound) sound->ExplosionSound();
    if (fx) fx->GenExplosionEffectAt(typeExplosion, at, turn);
  }
}

}  // namespace sl
