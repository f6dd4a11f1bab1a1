/*
 * Adds to RushStrike an end clip chosen by data and a strike that lands only during a skill.
 */
#include "skills/catalogue/nguoi_soi_final_rush_attack.h"

#include "fighter/player_controller.h"

namespace sl {

SL_DEFINE_COMPONENT(NguoiSoiFinalRushAttack) {
  using N = NguoiSoiFinalRushAttack;
  DescribeRushFields(b, true);
  b.Field("atkStateName", &N::atkStateName);
  b.Op("CastNguoiSoiRushAttack", &N::CastNguoiSoiRushAttack);
}

void NguoiSoiFinalRushAttack::CastNguoiSoiRushAttack(int isStrongAtk) {
  // Zeroed ahead of the check, so it restarts even when the strike is dropped.
  currentTimeMoving = 0;
  PlayerController* fighter = Fighter();
  if (!fighter || !fighter->IsUsingSkill()) return;
  StrikeFirst(isStrongAtk == 1);
}

}  // namespace sl
