#include "skills/catalogue/gumra_leg.h"

#include "platform/collider2d.h"
#include "skills/effect_helper.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(GumraLeg) {
  b.Field("deltaXMove", &GumraLeg::deltaXMove);
  b.Op("Move", &GumraLeg::Move);
}

void GumraLeg::Start() {
  SkillObject::Start();
  // Cast by a fighter: the leg is part of that fighter's kick and ends with it.
  tied_ = static_cast<bool>(caster);
  if (tied_) session_ = SkillSession(caster.get());
}

void GumraLeg::Update() {
  // Never moves by itself; only the kick's end (or its interruption) takes it away.
  if (tied_ && !session_.Live()) {
    tied_ = false;
    Remove();
  }
}

void GumraLeg::Move() {
  // Along its facing, so one template kicks the right way for both sides.
  Transform& t = gameObject()->transform;
  const Vec3 p = t.position();
  const float facing = t.eulerAngles().y == 0 ? 1.0f : -1.0f;
  t.SetPosition({p.x + facing * deltaXMove, p.y, 0});
}

void GumraLeg::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()) return;
  GameObject* obj = other->gameObject();
  if (obj->CompareTag("Enemy") && !isSkillOfEnemy) {
    if (EffectHelper* fx = EffectHelper::instance.get())
      fx->GenExplosionEffect(typeExplosion, false);
    if (SoundManager* s = SoundManager::Instance.get()) s->HitSound();
    SendDamage(obj, damage);
  }
  if (obj->CompareTag("Player") && isSkillOfEnemy) {
    if (EffectHelper* fx = EffectHelper::instance.get())
      fx->GenExplosionEffect(typeExplosion, true);
    if (SoundManager* s = SoundManager::Instance.get()) s->HitSound();
    SendDamage(obj, damage);
  }
}

}  // namespace sl
