// The older, tag-based skill projectile: it picks whom it hits by the tag of what it touches
// ("Enemy" for a player-side skill, "Player" for an enemy-side one), shows an explosion and
// goes. Its subclasses hurt through the "GetDamage" message.
#pragma once
#include "fighter/player_controller.h"
#include "skills/move_able_object.h"

namespace sl {

class Collider2D;
class SoundManager;

// The explosion type that is a plain hit: an enemy's piece of this type sounds like a blow.
inline constexpr int kHitExplosionType = 5;

class SkillObject : public MoveAbleObject {
  SL_COMPONENT(SkillObject, MoveAbleObject)
 public:
  bool hasExplosionSound = true;
  float damage = 0;
  bool isSkillOfEnemy = false;  // hurts "Player"-tagged objects; otherwise "Enemy"-tagged ones
  int typeExplosion = 0;        // effect type; 5 is a hit and sounds like one
  // The fighter whose skill made this object, written by the summoner (RecordCaster).
  Ref<PlayerController> caster;

  void OnTriggerEnter2D(Collider2D* other) override;
  void OnBecameInvisible() override;  // gone as soon as it leaves the screen

 protected:
  // The tag this piece hurts, and the explosion on its side with its sound (explosionSound,
  // or the hit sound for an enemy's piece of the hit type).
  const char* VictimTag() const { return isSkillOfEnemy ? "Player" : "Enemy"; }
  void Explode(void (SoundManager::*explosionSound)()) const;
  static void SendDamage(GameObject* to, float amount);
};

}  // namespace sl
