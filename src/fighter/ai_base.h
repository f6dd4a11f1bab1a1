// The computer player as its fighter sees it. The AI and its guard live above the fighter
// and derive from these, so a fighter reaches its own AI without knowing it.
#pragma once
#include "platform/engine.h"

namespace sl {

class AIBase : public Component {
 public:
  // The fighter's news for the behaviour machine.
  virtual void ChangeToIdleAfterCombo() {}
  virtual void ChangeToIdleAfterSKill() {}
  virtual void AwakeAfterShock() {}
  virtual void GetDamage() {}
  virtual void NoteSkillUse() {}
  // Whether x is at or past the AI's own edges of the stage.
  virtual bool AtEdge(float) const { return false; }
};

// The AI's guard: off on a fighter the player steers.
class GuardAIBase : public Component {};

}  // namespace sl
