// The dash through: one frame of a fighter that keeps moving for its whole skill, turning
// every hostile fighter in reach to face it and hitting it lightly on each frame of contact,
// slowed while it touches someone, and ending its run of contact with one strong last hit on
// the first fighter met after that. Each skill keeps its own fields and names, passes them
// here and stops calling once its fighter is out of the skill.
#pragma once
#include "fighter/player_controller.h"

namespace sl {

class UtilSkillHelper;

struct DashThrough {
  float& moveSpeed;
  float& contactFrames;  // frames with someone in reach so far
  bool& lastHitDealt;
  float fastSpeed;  // with nobody in reach, units per second
  float slowSpeed;  // while hitting
  float reach, damage;
  float maxContactFrames;  // light-hit frames before the last hit
  bool soundOnLightHits = true;
  bool sparkFirst = false;  // the spark on the struck fighter rises before the blow, else after
};

// Moves the fighter by the current speed along its facing, then deals this frame's hits.
void DashThroughStep(PlayerController& fighter, UtilSkillHelper* look, const DashThrough& dash);

}  // namespace sl
