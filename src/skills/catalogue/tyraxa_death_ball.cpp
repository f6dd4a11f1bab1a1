/*
 * Two flags steer the ball: launched_ cuts its tie to the caster's skill, and spent_ keeps it to
 * one blast. Start opens the session, Update destroys a charging ball whose session is no longer
 * live, and OnDisable ends the session if the ball goes before ChangeToMove has run.
 */
#include "skills/catalogue/tyraxa_death_ball.h"

#include "platform/animator.h"
#include "platform/collider2d.h"
#include "skills/struck_fighter_effects.h"

namespace sl {

SL_DEFINE_COMPONENT(TyraxaDeathBall) {
  using T = TyraxaDeathBall;
  b.Field("moveState", &T::moveState)
      .Field("movingSpeedX", &T::movingSpeedX)
      .Field("movingSpeedY", &T::movingSpeedY);
  b.Op("ChangeToMove", &T::ChangeToMove);
}

void TyraxaDeathBall::Start() {
  SkillObjectMaregal::Start();
  // Remembered so that a ball made without a caster is not destroyed in Update for lacking a live
  // skill.
  hadCaster_ = static_cast<bool>(caster);
  session_ = SkillSession(caster.get());
}

void TyraxaDeathBall::Update() {
  // The charge is the caster's skill: stunned, knocked out or replaced, it fizzles.
  if (!launched_ && hadCaster_ && !session_.Live()) {
    Destroy(gameObject());
    return;
  }
  SkillObjectMaregal::Update();
}

void TyraxaDeathBall::OnDisable() {
  if (!Engine::HasCurrent() || Engine::Current().unloadingScene()) return;
  // Gone before it was launched: his skill has nothing left to do.
  if (!launched_) session_.End();
}

void TyraxaDeathBall::ChangeToMove() {
  launched_ = true;
  if (Animator* a = animator.get()) a->Play(moveState);
  moveSpeedX = movingSpeedX;
  moveSpeedY = movingSpeedY;
}

void TyraxaDeathBall::ChangeToExplosion() {
  if (spent_) return;
  spent_ = true;
  if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
    fx->GenBigExplosionEffect(gameObject());
  Destroy(gameObject());
  // Silent: the piece that started the clash plays its one bomb sound.
}

void TyraxaDeathBall::OnTriggerEnter2D(Collider2D* other) {
  if (spent_) return;
  if (PlayerController* f = HostileFighter(other)) {
    HitSound();
    TurnVictim(*f);
    // Set before the hit, so anything the hit sets off that comes back to this ball finds it
    // already spent.
    spent_ = true;
    f->GetStrongAttack(damage);
    Destroy(gameObject());
    if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
      fx->GenBigExplosionEffect(f->gameObject());
    BombSound();
    return;
  }
  if (!IsEnemySkill(other)) return;
  if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
    fx->GenBigExplosionEffect(other->gameObject());
  // Set before the other skill is exploded: should that call reach back to this ball's
  // ChangeToExplosion, it returns at once instead of blasting a second time.
  spent_ = true;
  Destroy(gameObject());
  other->gameObject()->GetComponent<SkillObjectMaregal>()->ChangeToExplosion();
  BombSound();
}

}  // namespace sl
