/*
 * Sends a puppet out along its own axes, lets it attack, brings it back and ends the caster's
 * skill near the end of the return. The sign of moveSpeedX is the phase: above 0 outward, 0 during
 * the attack, below 0 homeward. ChangeToFinish starts the return from either earlier phase, and
 * finishedPlayer_ keeps the caster's session from being ended twice.
 */
#include "skills/catalogue/pupet1.h"

#include "platform/animator.h"
#include "skills/skill_motion.h"

namespace sl {

SL_DEFINE_COMPONENT(Pupet1) {
  using P = Pupet1;
  b.Field("moveAttackSpeed", &P::moveAttackSpeed)
      .Field("moveFinishSpeed", &P::moveFinishSpeed)
      .Field("maxMoveLength", &P::maxMoveLength)
      .Field("currentMoveLength", &P::currentMoveLength)
      .Field("attackName", &P::attackName)
      .Field("finishName", &P::finishName)
      .Field("isMoving", &P::isMoving)
      .Field("deltaXToFinishPlayer", &P::deltaXToFinishPlayer)
      .Field("parentObject", &P::parentObject);
  b.Op("ChangeToFinish", &P::ChangeToFinish);
  b.CheckValues([](const P& p, std::vector<ClassInfo::ValueFault>& out) {
    // Update tells the phases apart by sign, so a speed of 0 or of the wrong sign would break the
    // trip out and back.
    if (!(p.moveAttackSpeed > 0))
      out.push_back({"moveAttackSpeed", "moveAttackSpeed must be above 0 (it flies out)"});
    if (!(p.moveFinishSpeed < 0))
      out.push_back({"moveFinishSpeed", "moveFinishSpeed must be below 0 (it flies back)"});
  });
}

void Pupet1::Start() {
  animator = Ref<Animator>(GetComponent<Animator>());
  moveSpeedX = moveAttackSpeed;
}

// The session is taken from the parent at this moment; Update later asks it whether the skill
// still lives.
void Pupet1::SetParentObject(PlayerController* parent) {
  parentObject = Ref<PlayerController>(parent);
  session_ = SkillSession(parent);
}

bool Pupet1::IsHitEnemy() {
  hits = CastRay();
  for (const RaycastHit2D& hit : hits)
    if (HostileFighter(hit.collider)) return true;
  return false;
}

void Pupet1::ChangeToAttack() {
  // Stops the steps in Update until ChangeToFinish sets it again.
  isMoving = false;
  moveSpeedX = 0;
  if (Animator* a = animator.get()) a->Play(attackName);
}

void Pupet1::ChangeToFinish() {
  moveSpeedX = moveFinishSpeed;
  if (Animator* a = animator.get()) a->Play(finishName);
  isMoving = true;
}

void Pupet1::PlayerFinish() {
  // Once: a later skill of the caster is not this puppet's to end.
  if (finishedPlayer_) return;
  finishedPlayer_ = true;
  session_.End();
}

void Pupet1::Update() {
  // The caster was stunned or knocked out: the puppet gives up and comes home.
  if (parentObject && !session_.Live() && moveSpeedX >= 0) {
    // Set first, so the session already lost is not ended again on the way home. ChangeToFinish
    // makes the speed negative, which keeps this branch from running every frame.
    finishedPlayer_ = true;
    ChangeToFinish();
  }
  if (!isMoving) return;
  DrawLookOut();
  const float dt = Time::deltaTime();
  MoveAlongOwnAxes(gameObject()->transform, {moveSpeedX * dt, moveSpeedY * dt});
  // Homeward steps are negative, so the length counts down: 0.3 s at 10 gives 3, and at -6 it is
  // back to 0 after 0.5 s.
  currentMoveLength += moveSpeedX * dt;
  if (moveSpeedX > 0) {
    // Reach is tested before the ray, so at full length the puppet turns back without looking for
    // an enemy.
    if (currentMoveLength >= maxMoveLength)
      ChangeToFinish();
    else if (IsHitEnemy())
      ChangeToAttack();
  } else if (moveSpeedX < 0) {
    // With deltaXToFinishPlayer at 1 the caster is released one unit before the puppet is home and
    // removed.
    if (currentMoveLength <= deltaXToFinishPlayer) PlayerFinish();
    if (currentMoveLength <= 0) {
      isMoving = false;
      Remove();
    }
  }
}

void Pupet1::OnDestroy() {
  // A puppet removed before it got home still ends the caster's skill, unless the scene is
  // unloading or no engine is left.
  if (finishedPlayer_ || !Engine::HasCurrent() || Engine::Current().unloadingScene()) return;
  finishedPlayer_ = true;
  session_.End();
}

}  // namespace sl
