// The guardian opponent: a "GetDamage" message (the tag-based skill pieces) hurts it only
// when it blocks at random, and then by half; fighter hits reach it as any fighter's do.
#pragma once
#include "fighter/player_controller.h"

namespace sl {

class DefendEnemy : public EnemyControler {
  SL_COMPONENT(DefendEnemy, EnemyControler)
 public:
  float percentUseSpecial = 0;  // chance that a message is blocked (and so hurts at all)

  void GetDamage(float damage) override;
  void UseSpecial(float damage);
  // The guardian's own blow lands as a column of fire on the opponents' side.
  void DirectlyAttackPlayer();
};

}  // namespace sl
