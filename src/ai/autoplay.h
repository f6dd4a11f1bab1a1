// Handing a player-side fighter to the computer, as a team mate is handed: it stops
// answering the player's controls (and so drains no defend energy and covers no skill
// buttons) and its AI steers it. Its guard stays off, as a team mate's does.
//
// Even sides: when the computer plays the player's side for a whole match (autoplay, the
// balance report), that side plays under the opponents' rules: their skill recovery and
// charge, its guard on from the start, the same level. The rules that help a person against
// the computer (quicker skills, faster charge, no guard of the computer's making) are for
// a person's hands only.
#pragma once

namespace sl {

class PlayerController;

void HandToAI(PlayerController& fighter);

// The fighter the player leads (slot 0 of the spawner's holder, or slot 1 once control has
// passed to it) goes to the AI. Meant for the moment the match starts, when the opponents'
// AI is switched on, and again whenever control passes on (calling it again changes
// nothing otherwise). False when there is no live fighter to hand over.
bool AutoplayLeadFighter();

// Set before a match is built; the spawner and the AI read it as they place and tune.
void SetEvenSides(bool on);
bool EvenSides();

}  // namespace sl
