#include "skills/catalogue/gumra_body_part.h"

#include "platform/animator.h"
#include "platform/collider2d.h"
#include "skills/skill_motion.h"
#include "skills/struck_fighter_effects.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(GumraBodyPart) {
  using G = GumraBodyPart;
  b.Field("timeBeforeExplosion", &G::timeBeforeExplosion).Field("catchDamage", &G::catchDamage);
  b.Op("MakelightingChargeSound", &G::MakelightingChargeSound);
  b.CheckValues([](const G& g, std::vector<ClassInfo::ValueFault>& out) {
    if (g.timeBeforeExplosion < 0) out.push_back({"timeBeforeExplosion", "must be 0 or more"});
    if (g.catchDamage < 0) out.push_back({"catchDamage", "must be 0 or more"});
  });
}

void GumraBodyPart::Start() {
  SkillObjectMaregal::Start();
  casterWatch_.Begin(caster);
}

void GumraBodyPart::SitOnEnemy() {
  const PlayerController* f = enemyController.get();
  if (!f) return;
  if (const BoxCollider2D* box = f->box2D.get()) {
    const Vec2 c = box->bounds().center();
    gameObject()->transform.SetPosition({c.x, c.y, 0});
  }
}

void GumraBodyPart::Update() {
  const float dt = Time::deltaTime();
  MoveAlongOwnAxes(gameObject()->transform, {moveSpeedX * dt, moveSpeedY * dt});
  if (!isCatchingEnemy) return;
  PlayerController* f = enemyController.get();
  if (!f || casterWatch_.Lost()) {
    StopAllRoutines();
    Remove();  // OnDestroy lets the held fighter go
    return;
  }
  SitOnEnemy();
  if (f->unGetDamageWhileLying) Burst(false);
}

void GumraBodyPart::OnTriggerEnter2D(Collider2D* other) {
  if (isCatchingEnemy || isExplosing) return;
  if (PlayerController* f = HostileFighter(other)) {
    // Nobody to hold for a caster that is out; a fighter down or out is not picked up (a
    // stun would stand it up, or raise a knocked-out one).
    if (casterWatch_.Lost() || f->health <= 0 || f->unGetDamageWhileLying) return;
    isCatchingEnemy = true;
    HitSound();
    enemyController = Ref<PlayerController>(f);
    moveSpeedX = 0;
    moveSpeedY = 0;
    if (Animator* a = animator.get()) a->Play("Holding");
    StartRoutine(Explode());
    SitOnEnemy();
    f->GetStunForever(catchDamage);
    if (PlayerController* held = enemyController.get()) TurnVictim(*held);
    return;
  }
  if (IsEnemySkill(other)) {
    isExplosing = true;
    other->gameObject()->GetComponent<SkillObjectMaregal>()->ChangeToExplosion();
    BombSound();
    Remove();
  }
}

Routine GumraBodyPart::Explode() {
  co_await Wait(timeBeforeExplosion);
  Burst(true);
}

void GumraBodyPart::Burst(bool withHit) {
  if (isExplosing) return;
  isExplosing = true;
  StopAllRoutines();
  if (PlayerController* f = enemyController.get())
    if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
      fx->GenBigExplosionEffect(f->gameObject());
  if (withHit) CastAttackByBoxCollider(1);
  BombSound();
  Remove();
}

void GumraBodyPart::ChangeToExplosion() {
  // A free-flying fist cannot be blown up this way; a holding one bursts on its fighter.
  if (isCatchingEnemy) Burst(true);
}

void GumraBodyPart::MakelightingChargeSound() {
  if (SoundManager* s = SoundManager::Instance.get()) s->MakeLigntingCharge();
}

void GumraBodyPart::OnDestroy() {
  if (!isCatchingEnemy || !Engine::HasCurrent() || Engine::Current().unloadingScene()) return;
  // Gone before its burst put the fighter down: its endless stun ends in a short one.
  PlayerController* f = enemyController.get();
  if (f && f->health > 0 && f->IsStun() && !f->unGetDamageWhileLying)
    f->GetStunForTime(f->stunDelay);
}

}  // namespace sl
