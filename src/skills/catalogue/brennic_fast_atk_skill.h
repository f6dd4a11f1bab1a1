// Brennic's charging punch: he raises dust and runs forward until an enemy is within reach or
// his time is up, then the strike clip lands one punch that knocks back.
#pragma once
#include "skills/punch_rush.h"

namespace sl {

class BrennicFastAtkSkill : public PunchRush {
  SL_COMPONENT(BrennicFastAtkSkill, PunchRush)
 public:
  void CastAtk1() { Strike(); }

 protected:
  int DustPiece() const override { return 2; }
};

}  // namespace sl
