/*
 * Lowers the gate each frame until it reaches minY, then runs Landing once. Landing leaves the
 * ground effect, waits, leaves the smoke, waits again and destroys the gate. MakeForSide builds
 * both effects and passes on the gate's caster and side.
 */
#include "skills/catalogue/dualmar_gate.h"

#include "skills/caster_side.h"
#include "skills/skill_caster.h"
#include "skills/skill_motion.h"

namespace sl {

SL_DEFINE_COMPONENT(DualmarGate) {
  using D = DualmarGate;
  b.Field("minY", &D::minY)
      .Field("groundEffect", &D::groundEffect)
      .Field("groundEffectTransform", &D::groundEffectTransform)
      .Field("smokeEffect", &D::smokeEffect)
      .Field("smokeEffectTransform", &D::smokeEffectTransform)
      .Field("delayToDissappear", &D::delayToDissappear)
      .Field("delayToRemove", &D::delayToRemove)
      .Field("isMoving", &D::isMoving);
  b.CheckValues([](const D& d, std::vector<ClassInfo::ValueFault>& out) {
    if (d.delayToDissappear < 0) out.push_back({"delayToDissappear", "must be 0 or more"});
    if (d.delayToRemove < 0) out.push_back({"delayToRemove", "must be 0 or more"});
  });
}

void DualmarGate::Update() {
  if (!isMoving) return;
  Transform& t = gameObject()->transform;
  const float dt = Time::deltaTime();
  MoveAlongOwnAxes(t, {moveSpeedX * dt, moveSpeedY * dt});
  // Tested after the move, so an overshoot is corrected below: from y 0.3 a step of -0.5 gives
  // -0.2, which becomes 0 when minY is 0.
  if (t.position().y > minY) return;
  BombSound();
  isMoving = false;
  t.SetPosition({t.position().x, minY, 0});
  // isMoving is an exposed field and may be switched on again; this flag keeps a second touchdown
  // from starting Landing twice.
  if (!landed_) {
    landed_ = true;
    StartRoutine(Landing());
  }
}

// What the gate leaves fights for the gate's side and knows its caster.
GameObject* DualmarGate::MakeForSide(const Ref<GameObject>& tmpl, const Ref<GameObject>& at) {
  // A missing template or marker skips that effect only; the waits and the removal still run.
  if (!tmpl || !at) return nullptr;
  GameObject* piece =
      Engine::Current().Instantiate(*tmpl, at->transform.position(), at->transform.eulerAngles());
  RecordCaster(*piece, caster.get());
  GiveSide(*piece, skillType);
  return piece;
}

Routine DualmarGate::Landing() {
  MakeForSide(groundEffect, groundEffectTransform);
  co_await Wait(delayToDissappear);
  MakeForSide(smokeEffect, smokeEffectTransform);
  co_await Wait(delayToRemove);
  Destroy(gameObject());
}

}  // namespace sl
