/*
 * Two ops drive the skill: JumpSkill pushes the body along y by jumpForce, and GenFinalball makes
 * the ball at ballTransforml and gives it a target. Both do nothing unless the fighter is using a
 * skill, so a call that arrives after the skill has ended neither lifts him nor throws. EnemyAhead
 * picks the target, and IsFaceEnemy asks it the same question without throwing.
 */
#include "skills/catalogue/rubeck_final_skill.h"

#include "fighter/player_controller.h"
#include "platform/first_use.h"
#include "platform/rigidbody2d.h"
#include "skills/catalogue/rubeck_ball.h"
#include "skills/skill_caster.h"

namespace sl {

SL_DEFINE_COMPONENT(RubeckFinalSkill) {
  using R = RubeckFinalSkill;
  b.Field("playerController", &R::playerController)
      .Field("jumpForce", &R::jumpForce)
      .Field("finalBall", &R::finalBall)
      .Field("ballTransforml", &R::ballTransforml);
  b.Op("JumpSkill", &R::JumpSkill).Op("GenFinalball", &R::GenFinalball);
}

void RubeckFinalSkill::Start() {
  if (!playerController) playerController = Ref<PlayerController>(GetComponent<PlayerController>());
}

void RubeckFinalSkill::JumpSkill() {
  const PlayerController* f = FirstUse(*this, playerController);
  if (!f || !f->IsUsingSkill()) return;
  if (auto* body = GetComponent<Rigidbody2D>()) body->AddForce({0, jumpForce});
}

// Chosen at the throw, not from a target picked long before (a player's fighter has no
// steady one).
PlayerController* RubeckFinalSkill::EnemyAhead() {
  PlayerController* f = playerController.get();
  if (!f) return nullptr;
  return NearestLivingHostileAhead(f->gameObject()->transform.position().xy(), f->GetIntDirection(),
                                   f->currentTypeObject);
}

bool RubeckFinalSkill::IsFaceEnemy() { return EnemyAhead() != nullptr; }

void RubeckFinalSkill::GenFinalball() {
  PlayerController* f = FirstUse(*this, playerController);
  if (!f || !f->IsUsingSkill() || !finalBall || !ballTransforml) return;
  GameObject* ball = Engine::Current().Instantiate(*finalBall, ballTransforml->transform.position(),
                                                   ballTransforml->transform.eulerAngles());
  RecordCaster(*ball, f);
  // The target is written only when somebody is ahead. Otherwise the ball keeps what its template
  // holds, and with an empty target RubeckBall moves by its own speeds.
  if (auto* homing = ball->GetComponent<RubeckBall>())
    if (PlayerController* enemy = EnemyAhead())
      homing->target = Ref<GameObject>(enemy->gameObject());
}

}  // namespace sl
