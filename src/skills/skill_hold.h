// What a skill holds while it runs: bodies of victims it froze, victims it left stunned, and
// the caster's own shield, hiding layer and frozen body. Whatever ends the caster's skill (its
// clip, a stun, a knock-out, a hand-over, the caster taken off the stage) lets go of all of it at
// once, so no interruption leaves a fighter hanging, stunned or unhittable for good.
#pragma once
#include <vector>

#include "fighter/player_controller.h"

namespace sl {

class SkillHold {
 public:
  // The skill is under way for caster; a hold still open from a cut-short cast lets go first.
  void Begin(PlayerController& caster);
  bool active() const { return active_; }

  // The victim's body static until Release or the end.
  void Freeze(PlayerController& victim);
  // The victim's body dynamic again now (it stays marked stunned if it was).
  void Release(PlayerController& victim);
  // The skill's hit left the victim stunned with no way back of its own; at the end it gets a
  // short stun that returns it to rest. HandOver clears that once a later hit takes over.
  void MarkStunned(PlayerController& victim);
  void HandOver(PlayerController& victim);

  // The caster shielded from knock-downs (and from all harm when immortal), and hidden on the
  // layer fighters pass through; both undone at the end.
  void Shield(bool immortal = false);
  void Hide();

  // Every frame: once the caster is out of its skill, knocked out or gone, lets go of
  // everything. True on the frame it let go.
  bool LetGoOnceOver();
  // Lets go of everything now.
  void LetGo();
  // From the holder's OnDisable: taken off the stage mid-hold (removed, replaced, the match
  // over), its frames that would let go stop with it, so it lets go here. A scene being torn
  // down has nobody left to free.
  void LetGoAsHolderLeaves();

 private:
  Ref<PlayerController> caster_;
  std::vector<Ref<PlayerController>> frozen_;
  std::vector<Ref<PlayerController>> stunned_;
  bool active_ = false;
  bool shielded_ = false, immortal_ = false, hidden_ = false;
};

}  // namespace sl
