// Slow motion for skills. The game's time stops (scale 0) only under the pause and result
// panels, and a skill never moves it from there: a clip finishing late would otherwise
// restart play under the panel.
#pragma once

namespace sl {

bool GameTimeStopped();
// Sets the global time scale unless the game's time is stopped; returns whether it did.
bool SetSkillTimeScale(float scale);
// Real seconds of this tick while the game runs, 0 while it is stopped.
float RunningRealDeltaTime();

}  // namespace sl
