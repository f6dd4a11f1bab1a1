/*
 * Keeps live_ as a latch: Live can clear it, but nothing sets it again after construction.
 */
#include "skills/skill_session.h"

#include "skills/skill_caster.h"

namespace sl {

SkillSession::SkillSession(PlayerController* fighter)
    : fighter_(fighter), live_(fighter && fighter->IsUsingSkill()) {}

bool SkillSession::Live() {
  PlayerController* f = fighter_.get();
  live_ = live_ && CasterStillFighting(f) && f->IsUsingSkill();
  return live_;
}

void SkillSession::End() {
  if (!Live()) return;
  // Cleared before the routine starts, so a second End does nothing.
  live_ = false;
  fighter_->StartRoutine("ReturnIdleAfterUseSkill");
}

}  // namespace sl
