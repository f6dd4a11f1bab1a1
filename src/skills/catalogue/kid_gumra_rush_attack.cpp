/*
 * Decides how a charge ends: RunEnded strikes and recoils if an enemy was reached, and in every
 * case goes on to ChangeToFinish, which clears the movement state and plays the closing clip.
 */
#include "skills/catalogue/kid_gumra_rush_attack.h"

#include "fighter/player_controller.h"
#include "platform/rigidbody2d.h"
#include "skills/skill_sounds.h"

namespace sl {

SL_DEFINE_COMPONENT(KidGumraRushAttack) {
  using K = KidGumraRushAttack;
  DescribeRushFields(b, false);
  b.Field("loopName", &K::loopName)
      .Field("finishName", &K::finishName)
      .Field("xBackForce", &K::xBackForce)
      .Field("yBackForce", &K::yBackForce);
  b.Op("ChangeToMove", &K::ChangeToMove)
      .Op("ChangeToFinish", &K::ChangeToFinish)
      .Op("CastRushAttack", &K::CastRushAttack);
}

void KidGumraRushAttack::ChangeToFinish() {
  isMoving = false;
  currentTimeMoving = 0;
  PlayClip(finishName);
}

void KidGumraRushAttack::RunEnded(PlayerController& fighter, RushOutcome outcome) {
  if (outcome == RushOutcome::ReachedEnemy) {
    CastRushAttack(1);
    PlaySkillSound(SkillSound::Dap);
    BounceBack(fighter);
  }
  ChangeToFinish();
}

void KidGumraRushAttack::BounceBack(PlayerController& fighter) {
  // The body on this object comes first, then the fighter's own. With neither there is no recoil,
  // but the finish clip still plays. Facing 1 with xBackForce 5 pushes by -5.
  Rigidbody2D* body = GetComponent<Rigidbody2D>();
  if (!body) body = fighter.rig2d.get();
  if (!body) return;
  // Away from the enemy it ran into, whichever way it faces.
  body->AddForce({fighter.GetIntDirection() == 1 ? -xBackForce : xBackForce, yBackForce});
}

}  // namespace sl
