#include "skills/skill_session.h"

namespace sl {

SkillSession::SkillSession(PlayerController* fighter)
    : fighter_(fighter), live_(fighter && fighter->IsUsingSkill()) {}

bool SkillSession::Live() {
  PlayerController* f = fighter_.get();
  live_ = live_ && f && f->IsUsingSkill() && f->health > 0;
  return live_;
}

void SkillSession::End() {
  if (!Live()) return;
  live_ = false;
  fighter_->StartRoutine("ReturnIdleAfterUseSkill");
}

}  // namespace sl
