// The menus' clicks and sound switch, through the long-lived sound manager; skipped while
// there is none.
#pragma once

namespace sl {

void MakeClickSound();
bool IsSoundEnable();  // true while there is no manager (a fresh install's setting)
bool IsMusicEnable();
void TogleSound();
void TogleMusic();

}  // namespace sl
