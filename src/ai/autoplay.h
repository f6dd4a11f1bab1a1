// Handing a player-side fighter to the computer, as a team mate is handed: it stops
// answering the player's controls (and so drains no defend energy and covers no skill
// buttons) and its AI steers it. Its guard stays off, as a team mate's does.
#pragma once

namespace sl {

class PlayerController;

void HandToAI(PlayerController& fighter);

// The player's lead fighter (slot 0 of the spawner's holder) goes to the AI. Meant for the
// moment the match starts, when the opponents' AI is switched on; false when there is no
// live lead fighter yet.
bool AutoplayLeadFighter();

}  // namespace sl
