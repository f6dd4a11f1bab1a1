// The cub's rolling charge: the clip switches the run on, the cub rolls forward kept on the
// stage (running on in place at an edge) until an enemy is within reach or its time is up,
// then plays its attack, whose frames land the blows.
#pragma once
#include <string>

#include "skills/rush_strike.h"

namespace sl {

class NguoiSoiFinalRushAttack : public RushStrike {
  SL_COMPONENT(NguoiSoiFinalRushAttack, Component)
 public:
  std::string atkStateName;  // isMoving is switched by the clip's flag track

  NguoiSoiFinalRushAttack() : RushStrike({.keepToStage = true}) {}

  void CastNguoiSoiRushAttack(int isStrongAtk);  // 1 strong with knock-back, else light

 protected:
  const std::string* EndClip() const override { return &atkStateName; }
};

}  // namespace sl
