// The skill a fighter was in when a piece was tied to it (a puppet, a mirror, a lift). The
// piece asks every frame whether that skill still runs; once it has ended or was interrupted
// it never counts again, so a piece cannot end or move the fighter's next skill.
#pragma once
#include "fighter/player_controller.h"

namespace sl {

class SkillSession {
 public:
  SkillSession() = default;
  explicit SkillSession(PlayerController* fighter);

  // Still the same skill: the fighter is there and has not left its skill since.
  bool Live();
  PlayerController* Fighter() const { return fighter_.get(); }
  // The piece's part is over: the fighter returns to rest, once, if the skill still runs.
  void End();

 private:
  Ref<PlayerController> fighter_;
  bool live_ = false;
};

}  // namespace sl
