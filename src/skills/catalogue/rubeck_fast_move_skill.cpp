/*
 * Moves the fighter along his facing each frame while isMoving is set. The dash ends in one of two
 * ways: silently once the skill is no longer in use, or through ChangeToStop, which also plays the
 * closing clip, when the stage margin is reached.
 */
#include "skills/catalogue/rubeck_fast_move_skill.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"

namespace sl {

SL_DEFINE_COMPONENT(RubeckFastMoveSkill) {
  using R = RubeckFastMoveSkill;
  b.Field("isMoving", &R::isMoving)
      .Field("moveSpeed", &R::moveSpeed)
      .Field("deltaXStop", &R::deltaXStop)
      .Field("playerControler", &R::playerControler);
  b.Op("ChangeToStop", &R::ChangeToStop);
}

void RubeckFastMoveSkill::Start() {
  if (!playerControler) playerControler = Ref<PlayerController>(GetComponent<PlayerController>());
}

void RubeckFastMoveSkill::Update() {
  if (!isMoving) return;
  PlayerController* fighter = playerControler.get();
  // Interrupted: the dash ends where it is, and "Stop" would strike from a stun.
  if (!fighter || !fighter->IsUsingSkill()) {
    isMoving = false;
    return;
  }
  Transform& t = gameObject()->transform;
  Vec3 p = t.position();
  p.x += static_cast<float>(fighter->GetIntDirection()) * moveSpeed * Time::deltaTime();
  t.SetPosition(p);
  const PlayerController::StageSpan stage = fighter->StageLimits();
  // The test follows the step, so the last frame can carry him a little past the margin: with maxX
  // 10 and deltaXStop 1, landing on 9.2 stops him there and he is not pulled back to 9.
  if (p.x > stage.maxX - deltaXStop || p.x < stage.minX + deltaXStop) ChangeToStop();
}

void RubeckFastMoveSkill::ChangeToStop() {
  isMoving = false;
  PlayerController* fighter = playerControler.get();
  if (!fighter || !fighter->IsUsingSkill()) return;
  if (Animator* a = fighter->animator.get()) a->Play("Stop");
}

}  // namespace sl
