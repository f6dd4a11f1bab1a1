#include "ai/autoplay.h"

#include "ai/ai.h"
#include "fighter/player_controller.h"
#include "match/character_holder.h"
#include "match/player_spawner.h"

namespace sl {

void HandToAI(PlayerController& fighter) {
  fighter.autoController = true;
  // The fighter fetches its AI on its first frame; this may come before it.
  AI* ai = fighter.aiController ? fighter.aiController.get() : fighter.GetComponent<AI>();
  if (ai && !ai->enabled()) ai->SetEnabled(true);
}

bool AutoplayLeadFighter() {
  PlayerSpawner* spawner = PlayerSpawner::instance.get();
  CharacterHolder* holder = spawner ? spawner->characterHolder.get() : nullptr;
  if (!holder) return false;
  PlayerController* lead = holder->Player(holder->hasSwitchPlayer ? 1 : 0);
  if (!lead || lead->health <= 0) return false;
  HandToAI(*lead);
  return true;
}

}  // namespace sl
