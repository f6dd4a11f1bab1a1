/*
 * Pushes the blob once in Start, then waits for a trigger contact with a tagged object other than
 * its caster. That contact makes the effect and the sound, sends the damage and removes the blob.
 */
#include "skills/catalogue/sprouk_axit.h"

#include "platform/collider2d.h"
#include "platform/rigidbody2d.h"
#include "skills/effect_helper.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(SproukAxit) {
  b.Field("xForce", &SproukAxit::xForce).Field("yForce", &SproukAxit::yForce);
}

void SproukAxit::Start() {
  // Only the x part is turned by the facing: an xForce of 5 becomes -5 for a facing of -1, while
  // yForce stays as it is.
  if (auto* body = GetComponent<Rigidbody2D>())
    body->AddForce({static_cast<float>(GetIntDirection()) * xForce, yForce});
}

void SproukAxit::OnTriggerEnter2D(Collider2D* other) {
  GameObject* o = other ? other->gameObject() : nullptr;
  if (!o || !o->CompareTag("Player")) return;
  // Never bursts on the fighter that threw it.
  if (const PlayerController* thrower = caster.get(); thrower && thrower->gameObject() == o) return;
  if (EffectHelper* fx = EffectHelper::instance.get())
    fx->GenExplosionEffect(typeExplosion, isSkillOfEnemy);
  if (SoundManager* s = SoundManager::Instance.get()) s->MakeAxit();
  SendDamage(o, damage);
  Remove();
}

}  // namespace sl
