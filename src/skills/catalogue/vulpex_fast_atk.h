// A rush with a flying blow at the end: the fighter raises dust and runs forward, past the
// stage's edge if nothing stops it, until an enemy is within reach or its time is up; the
// attack clip that follows lands a punch that always knocks back.
#pragma once
#include "skills/punch_rush.h"

namespace sl {

class VulpexFastAtk : public PunchRush {
  SL_COMPONENT(VulpexFastAtk, PunchRush)
 public:
  void CastAtkVulpex() { Strike(); }

 protected:
  int DustPiece() const override { return 0; }
};

}  // namespace sl
