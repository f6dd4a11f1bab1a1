// What the game does at the window's moments (see platform/sdl/window.h): a lost focus
// pauses a running match and flushes the store; going to the background or closing pays a
// reward the result panel shows (as leaving the panel would) and flushes the store. Kept out
// of the backend so that it runs (and is tested) headless.
#pragma once

namespace sl {

class Store;

// Pauses the match when it is being played; does nothing on the result panel (where a
// pause would quit), while paused, or outside a battle.
void PauseIfPlaying();
// Flushes the store when there is one.
void FlushOnLeave(Store* store);
// A lost focus: PauseIfPlaying, then FlushOnLeave. A reward on the result panel stays owed.
void OnFocusLost(Store* store);
// Going to the background or closing: pays the result panel's reward once, then flushes.
void OnBackgroundOrQuit(Store* store);

}  // namespace sl
