// What the game does at the window's moments (see platform/sdl/window.h): a lost focus
// pauses a running match as the pause button does, and going to the background or closing
// flushes the store. Kept out of the backend so that it runs (and is tested) headless.
#pragma once

namespace sl {

class Store;

// Pauses the match when it is being played; does nothing on the result panel (where a
// pause would quit), while paused, or outside a battle.
void PauseIfPlaying();
// Flushes the store when there is one.
void FlushOnLeave(Store* store);

}  // namespace sl
