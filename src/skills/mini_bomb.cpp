/*
 * Takes a bomblet through flight, hover and homing. Start draws the flight time and tilt, picks
 * the target point and starts FlyThenHover, which sets hasStop to end the flight and later
 * isMoving to begin the homing; Update moves the piece according to those two flags. A contact
 * with the victim's tag sets off the explosion in either phase.
 */
#include "skills/mini_bomb.h"

#include "platform/animator.h"
#include "platform/collider2d.h"
#include "skills/skill_caster.h"
#include "skills/skill_check.h"
#include "skills/skill_motion.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(MiniBomb) {
  b.Field("moveSpeed", &MiniBomb::moveSpeed)
      .Field("hasStop", &MiniBomb::hasStop)
      .Field("timeMove", &MiniBomb::timeMove)
      .Field("timeExplosion", &MiniBomb::timeExplosion)
      .Field("isMoving", &MiniBomb::isMoving)
      .Field("deltaYPosition", &MiniBomb::deltaYPosition)
      .Field("timescale", &MiniBomb::timescale);
  b.CheckValues([](const MiniBomb& m, std::vector<ClassInfo::ValueFault>& out) {
    if (!(m.timescale > 0))
      out.push_back({"timescale", "timescale is " + ShownNumber(m.timescale) +
                                      "; it must be above 0 (the flight speed is divided by it)"});
  });
}

void MiniBomb::Start() {
  // Replaces whatever value the timeMove field was given.
  timeMove = Rand().Range(0.05f, 0.25f);
  const int tilt = Rand().Range(-15, 40);
  Transform& t = gameObject()->transform;
  t.SetEulerAngles({0, t.FacesLeft() ? 180.0f : 0.0f, static_cast<float>(tilt)});
  StartRoutine(FlyThenHover());
  casterWatch_.Begin(caster);
  using Side = PlayerController::type_object;
  // A known caster decides the side; isSkillOfEnemy is consulted only without one.
  const Side side = caster           ? caster->currentTypeObject
                    : isSkillOfEnemy ? Side::ENEMY
                                     : Side::PLAYER;
  // The point is stored, not the fighter, so the bomblet does not follow a target that moves away.
  // A target at (3, 1) with deltaYPosition 2 gives the point (3, 3).
  if (PlayerController* target = NearestLivingHostile(t.position().xy(), side)) {
    const Vec3 p = target->gameObject()->transform.position();
    targetPoint_ = {p.x, p.y + deltaYPosition};
    hasTarget_ = true;
  }
}

Routine MiniBomb::FlyThenHover() {
  // The wait is multiplied by the scale while the flight speed is divided by it, so the distance
  // stays the same: with timeMove 0.2 and timescale 0.5 it flies 0.1 s at double speed, still
  // moveSpeed * 0.2.
  co_await Wait(timeMove * Scale());
  hasStop = true;
  if (Animator* a = GetComponent<Animator>()) a->Play("Idle");
  co_await Wait(timeExplosion * Scale());
  isMoving = !casterWatch_.Lost();
}

void MiniBomb::Update() {
  Transform& t = gameObject()->transform;
  // Tested every frame, so a homing already under way stops as well.
  if (casterWatch_.Lost()) isMoving = false;
  if (!hasStop) MoveAlongOwnAxes(t, {moveSpeed * Time::deltaTime() / Scale(), 0});
  // Homing keeps real-time speed whatever the time scale; a paused game holds it still.
  if (isMoving && hasTarget_ && Time::timeScale() > 0)
    MoveTowards(t, targetPoint_, moveSpeed * Time::deltaTime() / Time::timeScale());
}

void MiniBomb::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject() || !other->gameObject()->CompareTag(VictimTag())) return;
  if (Animator* a = GetComponent<Animator>()) a->Play("Explosion");
  SendDamage(other->gameObject(), damage);
  if (SoundManager* s = SoundManager::Instance.get()) s->MakeMiniExplosionSound();
}

}  // namespace sl
