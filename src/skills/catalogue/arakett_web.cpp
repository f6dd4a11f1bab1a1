/*
 * Moves the web along its own axes each frame and, once it has caught a fighter, re-centres it on
 * that fighter's box. OnTriggerEnter2D sets the catch state that Update reads.
 */
#include "skills/catalogue/arakett_web.h"

#include "platform/animator.h"
#include "platform/collider2d.h"
#include "skills/skill_motion.h"

namespace sl {

SL_DEFINE_COMPONENT(ArakettWeb) {
  b.Field("explosionName", &ArakettWeb::explosionName).Field("isCatching", &ArakettWeb::isCatching);
}

void ArakettWeb::Update() {
  const float dt = Time::deltaTime();
  MoveAlongOwnAxes(gameObject()->transform, {moveSpeedX * dt, moveSpeedY * dt});
  if (!isCatching) return;
  PlayerController* f = enemyController.get();
  if (!f) {
    Remove();
    return;
  }
  if (const BoxCollider2D* box = f->box2D.get()) {
    const Vec2 c = box->bounds().center();
    gameObject()->transform.SetPosition({c.x, c.y, 0});
  }
}

void ArakettWeb::OnTriggerEnter2D(Collider2D* other) {
  PlayerController* f = HostileFighter(other);
  if (!f) return;
  // Read before isCatching is set, so that a later touch does not restart the clip.
  const bool wasCatching = isCatching;
  isCatching = true;
  enemyController = Ref<PlayerController>(f);
  // With speed left, the web would drift off a fighter that has no box to re-centre on.
  moveSpeedX = 0;
  moveSpeedY = 0;
  if (f->isImmortal) {
    HitSound();
    RandomSkillEffect(f->gameObject());
    Remove();
    return;
  }
  // A second fighter touched later takes the web over; the binding runs on.
  if (wasCatching) return;
  if (Animator* a = animator.get()) a->Play(explosionName);
}

}  // namespace sl
