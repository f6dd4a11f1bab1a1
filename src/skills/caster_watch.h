// Whether a skill piece has outlived the fighter that cast it (knocked out, handed over to its
// partner, replaced in survival, or gone). Such a piece stops homing, pulling and holding.
// A piece nobody cast (a template on a test stage) never counts as having lost its caster.
#pragma once
#include "fighter/player_controller.h"

namespace sl {

class CasterWatch {
 public:
  // Takes note of the piece's recorded caster; call on the piece's first frame.
  void Begin(const Ref<PlayerController>& caster) {
    caster_ = caster;
    watching_ = static_cast<bool>(caster);
  }
  bool Lost() const {
    if (!watching_) return false;
    const PlayerController* c = caster_.get();
    return !c || c->health <= 0 || !c->gameObject()->activeInHierarchy();
  }

 private:
  Ref<PlayerController> caster_;
  bool watching_ = false;
};

}  // namespace sl
