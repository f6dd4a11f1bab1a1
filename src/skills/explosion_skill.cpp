/*
 * Handles the trigger contact of a player-side piece: effect and sound, then damage, then the halt
 * and the Explosion state. Nothing here removes the piece, so a later contact runs through it all
 * again.
 */
#include "skills/explosion_skill.h"

#include "platform/animator.h"
#include "platform/collider2d.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(ExplosionSkill) {}

void ExplosionSkill::OnTriggerEnter2D(Collider2D* other) {
  if (isSkillOfEnemy || !other || !other->gameObject()) return;
  if (!other->gameObject()->CompareTag("Enemy")) return;
  Explode(&SoundManager::ExplosionSound);
  SendDamage(other->gameObject(), damage);
  moveSpeedX = 0;
  if (Animator* a = GetComponent<Animator>()) a->Play("Explosion");
}

}  // namespace sl
