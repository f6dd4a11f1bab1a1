#include "skills/skill_fast_move.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillFastMove) {
  using F = SkillFastMove;
  b.Field("moveSpeed", &F::moveSpeed);
  b.Field("isMoving", &F::isMoving);
  b.Field("finishStateName", &F::finishStateName);
  b.Op("StartMove", &F::StartMove);
  b.Op("FinishFastMoveAtk", &F::FinishFastMoveAtk);
}

void SkillFastMove::StartMove() {
  const Vec3 p = gameObject()->transform.position();
  xPos = p.x;
  yPos = p.y;
  hasStart_ = true;
  isMoving = true;
}

void SkillFastMove::Update() {
  if (!isMoving) return;
  // On a fighter the dart is part of its skill: a stun or knock-out stops it where it is.
  if (const auto* fighter = GetComponent<PlayerController>(); fighter && !fighter->IsUsingSkill()) {
    isMoving = false;
    return;
  }
  Transform& t = gameObject()->transform;
  Vec3 p = t.position();
  p.x += (t.eulerAngles().y == 0 ? 1.0f : -1.0f) * moveSpeed * Time::deltaTime();
  t.SetPosition(p);
}

void SkillFastMove::FinishFastMoveAtk() {
  isMoving = false;
  if (Animator* a = GetComponent<Animator>()) a->Play(finishStateName);
  // A finish with no dart before it has no start point to return to.
  if (hasStart_) gameObject()->transform.SetPosition({xPos, yPos, 0});
}

}  // namespace sl
