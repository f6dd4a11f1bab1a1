/*
 * Walks the clone along its own axis, casts its ray after each step and strikes fighters of
 * another type, while a routine begun in Start counts down its life. Update needs isMoving on and
 * hasAttack off, so either the blow or the end of its time halts it.
 */
#include "skills/catalogue/tavrin_clone.h"

#include "platform/animator.h"
#include "skills/skill_motion.h"

namespace sl {

SL_DEFINE_COMPONENT(TavrinClone) {
  using T = TavrinClone;
  b.Field("timeAlive", &T::timeAlive);
  b.Field("dissappearStateName", &T::dissappearStateName);
  b.Field("isMoving", &T::isMoving);
  b.Op("RemoveObj", &T::RemoveObj);
  b.RoutineNamed("RemoveThread", &T::RemoveThread);
  b.CheckValues([](const T& v, std::vector<ClassInfo::ValueFault>& out) {
    // Written as a negated comparison so that NaN is refused along with 0 and negative values.
    if (!(v.timeAlive > 0))
      out.push_back({"timeAlive", "timeAlive must be above 0 (the clone fades after it)"});
  });
}

void TavrinClone::Start() {
  animator = Ref<Animator>(GetComponent<Animator>());
  StartRoutine(RemoveThread());
}

void TavrinClone::Update() {
  if (!isMoving || hasAttack) return;
  const float dt = Time::deltaTime();
  MoveAlongOwnAxes(gameObject()->transform, {moveSpeedX * dt, 0});
  hits = CastRay();
  for (const RaycastHit2D& hit : hits) {
    GameObject* obj = hit.gameObject();
    Ref<PlayerController> victim(obj ? obj->GetComponent<PlayerController>() : nullptr);
    if (!victim || victim->currentTypeObject == skillType) continue;
    RandomSkillEffect(victim->gameObject());
    HitSound();
    if (!victim) continue;
    TurnVictim(*victim);
    StrongOrLight(*victim, !isLightSkill, damage);
    // Set without leaving the loop, so the remaining hits of this cast are struck too; the test at
    // the top stops walking and casting from the next frame.
    hasAttack = true;
  }
}

void TavrinClone::OnTriggerEnter2D(Collider2D*) {}

Routine TavrinClone::RemoveThread() {
  co_await Wait(timeAlive);
  isMoving = false;
  // When the state exists, this routine does not destroy the clone: the RemoveObj operation still
  // has to be called, or the object stays.
  if (Animator* a = animator.get(); a && a->HasState(dissappearStateName))
    a->Play(dissappearStateName);
  else
    RemoveObj();
}

void TavrinClone::RemoveObj() { Destroy(gameObject()); }

}  // namespace sl
