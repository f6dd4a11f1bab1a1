// Where the ranged summons appear: on the first hostile fighter ahead within reach (or at
// full reach, kept on the stage), a little above the caster's own height, facing its way and
// fighting for its side.
#pragma once
#include "fighter/player_controller.h"

namespace sl {

// A copy of tmpl there; null when the caster is not in a skill (an interrupted clip made
// nothing).
GameObject* SummonOnEnemy(PlayerController& caster, const GameObject& tmpl, float maxRange,
                          float deltaY);

}  // namespace sl
