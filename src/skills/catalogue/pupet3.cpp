#include "skills/catalogue/pupet3.h"

#include "platform/animator.h"
#include "platform/input.h"
#include "platform/rigidbody2d.h"
#include "skills/skill_motion.h"

namespace sl {

SL_DEFINE_COMPONENT(Pupet3) {
  using P = Pupet3;
  b.Field("finishAttack", &P::finishAttack)
      .Field("finishNormal", &P::finishNormal)
      .Field("loopName", &P::loopName)
      .Field("isMoving", &P::isMoving)
      .Field("isCatchEnemy", &P::isCatchEnemy)
      .Field("enemy", &P::enemy)
      .Field("catchTransform", &P::catchTransform)
      .Field("origionalScaleX", &P::origionalScaleX)
      .Field("origionalScaleY", &P::origionalScaleY);
  b.Op("CatchEnemy", &P::CatchEnemy)
      .Op("StartToFallDown", &P::StartToFallDown)
      .Op("ChangeToLoop", &P::ChangeToLoop)
      .Op("ChangeToFinish", &P::ChangeToFinish)
      .Op("GenEnemy", &P::GenEnemy)
      .Op("StunEnemy", &P::StunEnemy);
}

void Pupet3::Start() {
  animator = Ref<Animator>(GetComponent<Animator>());
  // Physics must not tip the puppet over once StartToFallDown makes its body dynamic.
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetFixedRotation(true);
}

void Pupet3::Update() {
  DrawLookOut();
  if (IsDevMode() && CurrentInput().GetKeyDown("T")) CatchEnemy();
  if (isMoving) {
    const float dt = Time::deltaTime();
    MoveAlongOwnAxes(gameObject()->transform, {moveSpeedX * dt, moveSpeedY * dt});
  }
  // The held opponent stays inside the puppet wherever it goes.
  if (Holding() && catchTransform) {
    const Vec3 at = catchTransform->transform.position();
    enemy->gameObject()->transform.SetPosition({at.x, at.y, 0});
  }
}

// Hits are taken in the order CastRay returns them, and the first hostile fighter wins; null means
// nobody was found.
PlayerController* Pupet3::CatchFirstEnemy() {
  hits = CastRay();
  for (const RaycastHit2D& hit : hits)
    if (PlayerController* f = HostileFighter(hit.collider)) return f;
  return nullptr;
}

bool Pupet3::IsHitEnemy() { return CatchFirstEnemy() != nullptr; }

void Pupet3::CatchEnemy() {
  PlayerController* found = CatchFirstEnemy();
  if (!found || isCatchEnemy) return;
  // An opponent its own skill protects cannot be stunned, so it is not caught either; one
  // already knocked out stays out (the endless stun would lift it back to 1 health).
  if (found->unShockable || found->isImmortal || found->health <= 0) return;
  if (!enemy) enemy = Ref<PlayerController>(found);
  PlayerController* held = enemy.get();
  isCatchEnemy = true;
  held->ChangeToStaticBody();
  if (catchTransform) {
    const Vec3 at = catchTransform->transform.position();
    held->gameObject()->transform.SetPosition({at.x, at.y, 0});
  }
  held->GetStunForever(0);
  Transform& t = held->gameObject()->transform;
  origionalScaleX = t.localScale().x;
  origionalScaleY = t.localScale().y;
  t.SetLocalScale({0.1f, 0.1f, 0});
}

void Pupet3::StartToFallDown() {
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Dynamic);
}

void Pupet3::ChangeToLoop() {
  if (Animator* a = animator.get()) a->Play(loopName);
}

void Pupet3::ChangeToFinish() {
  // The held and the empty-handed finish are separate clips, chosen by whether an opponent is
  // inside at this moment.
  if (Animator* a = animator.get()) a->Play(Holding() ? finishAttack : finishNormal);
}

void Pupet3::CastAttack(int isStrongAtk) {
  if (!Holding()) return;
  TurnVictim(*enemy);
  StrongOrLight(*enemy, isStrongAtk != 0, damage);
  // The blow may have removed the opponent, so the reference is tested again before the effect is
  // placed on it.
  if (!enemy) return;
  HitSound();
  RandomSkillEffect(enemy->gameObject());
}

void Pupet3::LetGo() {
  // Set even when the opponent is already gone. From here Holding() is false, so Update stops
  // pinning and OnDestroy does not release a second time.
  released_ = true;
  PlayerController* held = enemy.get();
  if (!held) return;
  held->ChangeToDynamicBody();
  held->gameObject()->transform.SetLocalScale({origionalScaleX, origionalScaleY, 0});
}

void Pupet3::GenEnemy() {
  if (!Holding()) return;
  LetGo();
  PlayerController* held = enemy.get();
  held->ForceChangeDirection(IsFaceRight() ? "left" : "right");
  // Knocked out by the strikes of the hold, it stays out: spat out lying, not hit again.
  if (held->health > 0) held->GetStrongAttack(damage);
  if (!enemy) return;
  if (Animator* a = held->animator.get()) a->Play("Die");
}

// A light hit with no catch: isCatchEnemy is left alone, so this hit does not begin a hold. With
// nobody on the ray, enemy becomes empty.
void Pupet3::StunEnemy() {
  enemy = Ref<PlayerController>(CatchFirstEnemy());
  if (enemy) enemy->GetLightAttack(damage);
}

void Pupet3::OnDestroy() {
  if (!Holding()) return;
  // Gone before the release (cut short, timed out): the opponent comes out as it went in,
  // and its endless stun turns into a short one.
  LetGo();
  PlayerController* held = enemy.get();
  // A living opponent that is still stunned gets 0.3 seconds in place of the endless stun. Health
  // is tested so that a knocked-out one is not stunned anew, and nothing is started while the
  // scene unloads.
  if (held && held->IsStun() && held->health > 0 && Engine::HasCurrent() &&
      !Engine::Current().unloadingScene())
    held->GetStunForTime(0.3f);
}

}  // namespace sl
