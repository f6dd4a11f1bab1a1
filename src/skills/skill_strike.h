// One blow of a skill on a fighter: the struck fighter turns to face the attacker, a hit
// spark shows on it, then it takes the light or strong hit (with its push, when given).
#pragma once
#include "fighter/player_controller.h"

namespace sl {

struct SkillBlow {
  float damage = 0;
  bool strong = false;
  bool push = false;  // a strong hit that throws the fighter by (xForce, yForce)
  float xForce = 0, yForce = 0;
};

void StrikeFighter(const PlayerController& attacker, PlayerController& target,
                   const SkillBlow& blow);

}  // namespace sl
