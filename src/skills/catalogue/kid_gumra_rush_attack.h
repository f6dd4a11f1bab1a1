// The cub's headlong charge: it runs forward on its own run clip, past the stage's edge if
// nothing stops it; the first enemy in reach takes a strong butt and the cub bounces back off
// it into its finish clip, which a run that found nobody plays too.
#pragma once
#include <string>

#include "skills/rush_strike.h"

namespace sl {

class KidGumraRushAttack : public RushStrike {
  SL_COMPONENT(KidGumraRushAttack, Component)
 public:
  // isMoving is the code's own switch here, not a data field: a clip's flag on another
  // skill's isMoving would start this run too.
  std::string loopName, finishName;
  float xBackForce = 0, yBackForce = 0;  // the bounce off the enemy, away from it

  KidGumraRushAttack() : RushStrike({.keepToStage = false}) {}

  void ChangeToMove() { BeginRun(); }
  void ChangeToFinish();
  void CastRushAttack(int isStrongAtk) { StrikeFirst(isStrongAtk == 1); }  // 1 strong

 protected:
  const std::string* RunClip() const override { return &loopName; }
  void RunEnded(PlayerController& fighter, RushOutcome outcome) override;

 private:
  void BounceBack(PlayerController& fighter);
};

}  // namespace sl
