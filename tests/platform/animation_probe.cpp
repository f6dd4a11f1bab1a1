/*
 * Makes the probe's fields and operations reachable by name and journals each operation with its
 * tick, so a test can compare what ran and when. CastAttack and ReturnIdle also play animator
 * states.
 */
#include "animation_probe.h"

namespace sl::test {

SL_DEFINE_COMPONENT(AnimProbe) {
  b.Field("isDefend", &AnimProbe::isDefend)
      .Field("combo", &AnimProbe::combo)
      .Field("reach", &AnimProbe::reach)
      .Field("name", &AnimProbe::name)
      .Op("CastAttack", &AnimProbe::CastAttack)
      .Op("Kick", &AnimProbe::Kick)
      .Op("Kick", &AnimProbe::KickPlain)
      .Op("Say", &AnimProbe::Say)
      .RoutineNamed("ReturnIdle", &AnimProbe::ReturnIdle);
}

void AnimProbe::CastAttack() {
  Note("CastAttack");
  if (!playOnCast.empty()) (castTarget ? castTarget : GetComponent<Animator>())->Play(playOnCast);
}

Routine AnimProbe::ReturnIdle() {
  Note("ReturnIdle");
  co_await Wait(0.1);
  GetComponent<Animator>()->Play("Idle");
}

// The "@" ends the name, so "Kick(1)" does not count "Kick(12)@5", nor "Kick" a "Kick()@1".
int AnimProbe::Count(const std::string& what) const {
  int n = 0;
  for (const std::string& c : calls)
    if (c.rfind(what + "@", 0) == 0) ++n;
  return n;
}

}  // namespace sl::test
