#include "ai/defend_enemy.h"

#include "fighter/result_text.h"
#include "skills/effect_helper.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(DefendEnemy) {
  b.Field("percentUseSpecial", &DefendEnemy::percentUseSpecial);
  b.OpNone("DirectlyAttackPlayer", [](DefendEnemy& d) { d.DirectlyAttackPlayer(); });
}

void DefendEnemy::GetDamage(float damage) {
  if (health <= 0) return;
  if (Rand().Value() < percentUseSpecial) UseSpecial(damage);
}

void DefendEnemy::UseSpecial(float damage) {
  health -= damage * 0.5f;
  // A block never knocks it out: the last point goes to a real hit, which can, so a match
  // against it still ends.
  if (health < 1) health = 1;
  UpdateHealthBar();
  if (ResultTextControler* sign = ResultTextControler::instance.get())
    sign->ShowInfoText(TypeText::TYPE_DEFEND);
  // Over a skill or a blow the block shows only its sign: the clip would cut them short.
  if (currentState == type_state::IDLE || currentState == type_state::MOVING ||
      currentState == type_state::DEFEND)
    Play("Defend");
}

void DefendEnemy::DirectlyAttackPlayer() {
  if (EffectHelper* fx = EffectHelper::instance.get()) fx->GenExplosionEffect(2, true);
  if (SoundManager* s = SoundManager::Instance.get()) s->ExplosionSound();
}

}  // namespace sl
