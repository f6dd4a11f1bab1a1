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

// Health taken off with no reaction (a combo's in-between blows). It never goes below 1, so
// the combo's last hit is the one that knocks out and the match still hears of it; the bar
// shows the loss at once.
void ChipHealth(PlayerController& target, float damage);

// The sideways part of a push, along the facing (1 or -1).
inline float Facing(int direction, float x) { return direction == 1 ? x : -x; }

}  // namespace sl
