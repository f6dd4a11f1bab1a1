// Rush then strike: the fighter runs forward, kept on the stage, until an enemy is within
// reach or its time is up, then plays the attack, whose frames deal the hits. A stun stops the
// run without the attack and keeps the time run so far for the next run. The shell is the
// shared one of rush_strike.h; the run raises dust piece 0.
#pragma once
#include <string>

#include "skills/rush_strike.h"

namespace sl {

class RushAttack : public RushStrike {
  SL_COMPONENT(RushAttack, Component)
 public:
  std::string atkStateName;

  RushAttack() : RushStrike({.keepToStage = true}) {}

  virtual void ChangeToMove() { BeginRun(); }
  virtual void CastRushAttack(int isStrongAtk) { StrikeFirst(isStrongAtk == 1); }  // 1 strong

 protected:
  void PlayAttack() { PlayClip(atkStateName); }  // the end of a run that timed out or reached
  int DustPiece() const override { return 0; }
  const std::string* EndClip() const override { return &atkStateName; }
};

}  // namespace sl
