#include "skills/catalogue/serpanth_sword.h"

#include "platform/animator.h"
#include "skills/skill_motion.h"
#include "sound/maregal_sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(SerpanthSword) {
  using S = SerpanthSword;
  b.Field("atkName", &S::atkName).Field("isMoving", &S::isMoving).Field("deltaX", &S::deltaX);
  b.Op("ChangeToAtk", &S::ChangeToAtk);
}

void SerpanthSword::Update() {
  if (!isMoving) return;
  MoveAlongOwnAxes(gameObject()->transform, {moveSpeedX * Time::deltaTime(), 0});
}

void SerpanthSword::OnTriggerEnter2D(Collider2D* other) {
  // Only the flight cuts on touch: once it has settled the clip's strikes take over, so
  // moving onto the fighter cannot land a second touch.
  if (!isMoving) return;
  PlayerController* f = HostileFighter(other);
  if (!f) return;
  isMoving = false;
  HitSound();
  TurnVictim(*f);
  StrongOrLight(*f, !isLightSkill, damage);
  RandomSkillEffect(f->gameObject());
  ChangeToAtk();
  // Past the fighter along the flight, whichever way the sword flew.
  Transform& t = gameObject()->transform;
  const Vec3 at = t.position();
  t.SetPosition(
      {f->gameObject()->transform.position().x + static_cast<float>(GetIntDirection()) * deltaX,
       at.y, at.z});
}

void SerpanthSword::CastAttack(int isStrongAtk) {
  hits = CastRay();
  for (const RaycastHit2D& hit : hits) {
    PlayerController* f = HostileFighter(hit.collider);
    if (!f) continue;
    Strike(*f, hit.gameObject(), isStrongAtk != 0, damage);
    if (MaregalSoundManager* s = MaregalSoundManager::Instance.get()) s->MakeSwordSound();
  }
}

void SerpanthSword::ChangeToAtk() {
  if (Animator* a = animator.get()) a->Play(atkName);
}

}  // namespace sl
