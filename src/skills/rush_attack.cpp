/*
 * Registers the rush's fields and operations by name; the lambdas call virtual methods, so a
 * derived skill's override runs.
 */
#include "skills/rush_attack.h"

namespace sl {

SL_DEFINE_COMPONENT(RushAttack) {
  using R = RushAttack;
  DescribeRushFields(b, true);
  b.Field("atkStateName", &R::atkStateName);
  b.OpNone("ChangeToMove", [](R& r) { r.ChangeToMove(); });
  b.OpInt("CastRushAttack", [](R& r, int strong) { r.CastRushAttack(strong); });
}

}  // namespace sl
