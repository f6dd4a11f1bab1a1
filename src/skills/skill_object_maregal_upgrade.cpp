/*
 * Lets the common update run first, then compares the resulting height with explosionY.
 */
#include "skills/skill_object_maregal_upgrade.h"

#include "platform/animator.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillObjectMaregalUpgrade) {
  b.Field("explosionY", &SkillObjectMaregalUpgrade::explosionY);
}

void SkillObjectMaregalUpgrade::Update() {
  SkillObjectMaregal::Update();
  // The limit itself does not burst: with explosionY 2, a height of 2 returns here and 1.9 goes
  // on.
  if (gameObject()->transform.position().y >= explosionY) return;
  if (Animator* a = animator.get()) a->Play("Explosion");  // the running state goes on
  moveSpeedX = 0;
  moveSpeedY = 0;
}

}  // namespace sl
