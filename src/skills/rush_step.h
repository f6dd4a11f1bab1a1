// The rush shared by the rush-and-strike skills: one frame of the run (stopped by a stun,
// ended by time or by an enemy in reach, kept on the stage) and the strike on the first
// enemy in reach. Each skill keeps its own fields and end action and asks for the rules it
// follows.
#pragma once
#include "fighter/player_controller.h"
#include "skills/skill_strike.h"

namespace sl {

class UtilSkillHelper;

struct RushRules {
  bool timeLimit = true;  // the run ends once its time exceeds maxTime
  bool clamp = true;      // kept between the stage's walking limits
  bool lookAhead = true;  // the run ends at the first enemy within reach
};

// The run's state, held by the skill.
struct RushRun {
  bool& isMoving;
  float& currentTime;  // kept when a stun stops the run, reset when it ends otherwise
};

enum class RushOutcome { Off, Running, Stunned, TimeUp, ReachedEnemy };

// One frame of the run: moves the fighter by speed along its facing. On TimeUp and
// ReachedEnemy the run has stopped and the skill plays its end action.
RushOutcome RushStep(PlayerController& fighter, UtilSkillHelper* look, RushRun run, float speed,
                     float reach, float maxTime, RushRules rules = {});

// The first hostile fighter within reach takes the blow; false when there is none.
bool StrikeFirstEnemy(PlayerController& attacker, UtilSkillHelper* look, float reach,
                      const SkillBlow& blow);

}  // namespace sl
