/*
 * Lands the rush's strong punch, with its sound only on a hit.
 */
#include "skills/punch_rush.h"

#include "skills/skill_sounds.h"

namespace sl {

void PunchRush::Strike() {
  if (StrikeFirst(true)) PlaySkillSound(SkillSound::Dap);
}

}  // namespace sl
