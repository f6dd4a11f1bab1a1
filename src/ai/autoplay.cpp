#include "ai/autoplay.h"

#include "ai/ai.h"
#include "fighter/match_link.h"
#include "fighter/player_controller.h"

namespace sl {

namespace {
bool g_evenSides = false;
}  // namespace

void SetEvenSides(bool on) { g_evenSides = on; }
bool EvenSides() { return g_evenSides; }

void HandToAI(PlayerController& fighter) {
  fighter.autoController = true;
  // The fighter fetches its AI on its first frame; this may come before it.
  AIBase* ai = fighter.aiController ? fighter.aiController.get() : fighter.GetComponent<AI>();
  if (ai && !ai->enabled()) ai->SetEnabled(true);
}

bool AutoplayLeadFighter() {
  PlayerController* lead = CurrentMatch().PlayerLead();
  if (!lead || lead->health <= 0) return false;
  HandToAI(*lead);
  return true;
}

}  // namespace sl
