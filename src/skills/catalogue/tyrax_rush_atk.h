// Tyrax's charge: he runs at the opponent (past the stage's edge if nothing stops him), grabs
// the first one in reach, stuns it and holds it static while his clip carries it up and
// forward, then slams it down with a blast. Whatever ends his skill lets the victim go.
#pragma once
#include <string>

#include "skills/rush_attack.h"
#include "skills/skill_hold.h"

namespace sl {

class TyraxRushAtk : public RushAttack {
  SL_COMPONENT(TyraxRushAtk, RushAttack)
 public:
  std::string finishState;      // played once somebody is caught
  bool isLiftingEnemy = false;  // a flag track of the finishing clip
  float liftingSpeedX = 0;      // along his facing, units per second
  float liftingSpeedY = 0;
  Ref<GameObject> explosionEffect;  // template, made on the victim at the slam

  void Update() override;
  void OnDisable() override;  // taken off the stage holding somebody: let go
  void ChangeToMove() override;
  void CastFirstAtk();
  void CastFinishAttack();

  PlayerController* caught() const { return currentEnemy.get(); }

 private:
  Ref<PlayerController> currentEnemy;
  SkillHold hold_;
};

}  // namespace sl
