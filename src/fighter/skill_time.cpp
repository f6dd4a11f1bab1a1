/*
 * Guards the global time scale: exactly zero counts as stopped, which blocks scale changes and
 * zeroes the real-time step.
 */
#include "fighter/skill_time.h"

#include "platform/engine.h"

namespace sl {

bool GameTimeStopped() { return Time::timeScale() == 0; }

bool SetSkillTimeScale(float scale) {
  if (GameTimeStopped()) return false;
  Time::SetTimeScale(scale);
  return true;
}

float RunningRealDeltaTime() { return GameTimeStopped() ? 0 : Time::unscaledDeltaTime(); }

}  // namespace sl
