/*
 * Turns a leap, a drop and a strike into forces on the Rigidbody2D and a cast of jumpBox. Each of
 * the three ops asks InSkill first, so a call that comes after the skill has ended moves nothing
 * and hits nobody.
 */
#include "skills/catalogue/plumbek_jump_defend_skill.h"

#include "fighter/player_controller.h"
#include "platform/first_use.h"
#include "platform/rigidbody2d.h"
#include "skills/skill_object_maregal.h"

namespace sl {

SL_DEFINE_COMPONENT(PlumbekJumpDefendSkill) {
  using P = PlumbekJumpDefendSkill;
  b.Field("xForce", &P::xForce)
      .Field("yForce", &P::yForce)
      .Field("fallForce", &P::fallForce)
      .Field("jumpBox", &P::jumpBox);
  b.Op("JumpDefend", &P::JumpDefend).Op("FallDown", &P::FallDown).Op("CastAtkBox", &P::CastAtkBox);
}

void PlumbekJumpDefendSkill::Start() {
  playerController = Ref<PlayerController>(GetComponent<PlayerController>());
  rig2D = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
  if (jumpBox && playerController) jumpBox->skillType = playerController->currentTypeObject;
}

// True only with a fighter at hand, which is why the callers use playerController unchecked after
// it.
bool PlumbekJumpDefendSkill::InSkill() {
  const PlayerController* fighter = FirstUse(*this, playerController);
  return fighter && fighter->IsUsingSkill();
}

void PlumbekJumpDefendSkill::JumpDefend() {
  if (!InSkill() || !rig2D) return;
  // Only the sideways part follows the facing: an xForce of 300 becomes -300 when he looks left,
  // while yForce stays as it is.
  rig2D->AddForce({xForce * static_cast<float>(playerController->GetIntDirection()), yForce});
}

void PlumbekJumpDefendSkill::FallDown() {
  if (!InSkill() || !rig2D) return;
  // Stopped first, so the drop starts from rest and what is left of the leap does not add to
  // fallForce.
  rig2D->SetVelocity({0, 0});
  rig2D->AddForce({0, fallForce});
}

void PlumbekJumpDefendSkill::CastAtkBox(int isStrongAtk) {
  if (!InSkill() || !jumpBox) return;
  // A side switch since the first frame (a hand-over) must not turn the box on friends.
  jumpBox->skillType = playerController->currentTypeObject;
  jumpBox->CastAttackByBoxCollider(isStrongAtk);
}

}  // namespace sl
