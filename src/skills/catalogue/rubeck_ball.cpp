#include "skills/catalogue/rubeck_ball.h"

#include "skills/skill_motion.h"

namespace sl {

SL_DEFINE_COMPONENT(RubeckBall) {
  b.Field("target", &RubeckBall::target).Field("moveSpeed", &RubeckBall::moveSpeed);
}

void RubeckBall::Start() {
  SkillObjectMaregal::Start();
  casterWatch_.Begin(caster);
}

void RubeckBall::Update() {
  if (isExplosing) return;
  const GameObject* aim = target.get();
  const auto* fighter = aim ? aim->GetComponent<PlayerController>() : nullptr;
  // A fallen target is dropped: the ball flies on instead of waiting on the body. So is any
  // target once the caster has left the fight.
  if ((fighter && fighter->health <= 0) || casterWatch_.Lost()) target = Ref<GameObject>();
  if (!target) {
    SkillObjectMaregal::Update();
    return;
  }
  MoveTowards(gameObject()->transform, target->transform.position().xy(),
              moveSpeed * Time::deltaTime());
}

}  // namespace sl
