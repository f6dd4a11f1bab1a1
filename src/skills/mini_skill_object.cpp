/*
 * Settles a contact with the victim's tag: explosion and sound first, then the damage, and Remove
 * last, when the piece is no longer needed.
 */
#include "skills/mini_skill_object.h"

#include "platform/collider2d.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(MiniSkillObject) {}

void MiniSkillObject::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject() || !other->gameObject()->CompareTag(VictimTag())) return;
  Explode(&SoundManager::MakeMiniExplosionSound);
  SendDamage(other->gameObject(), damage);
  Remove();
}

}  // namespace sl
