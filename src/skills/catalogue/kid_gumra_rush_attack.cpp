/*
 * ChangeToMove starts a run, Update advances it one RushStep per frame, and ChangeToFinish closes
 * it with the finish clip. isMoving is the switch between them, and currentTimeMoving goes to
 * RushStep along with the limit MAX_TIME_MOVING. Contact adds a strike, a sound and a bounce
 * before the finish, while running out of time goes straight to it. Losing the skill stops the run
 * without playing the finish clip.
 */
#include "skills/catalogue/kid_gumra_rush_attack.h"

#include "fighter/player_controller.h"
#include "fighter/skill_helper.h"
#include "platform/animator.h"
#include "platform/rigidbody2d.h"
#include "skills/rush_step.h"
#include "skills/skill_sounds.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(KidGumraRushAttack) {
  using K = KidGumraRushAttack;
  b.Field("atkDamage", &K::atkDamage)
      .Field("atkLength", &K::atkLength)
      .Field("moveSpeed", &K::moveSpeed)
      .Field("MAX_TIME_MOVING", &K::MAX_TIME_MOVING)
      .Field("currentTimeMoving", &K::currentTimeMoving)
      .Field("hitXForce", &K::hitXForce)
      .Field("hitYForce", &K::hitYForce)
      .Field("loopName", &K::loopName)
      .Field("finishName", &K::finishName)
      .Field("xBackForce", &K::xBackForce)
      .Field("yBackForce", &K::yBackForce);
  b.Op("ChangeToMove", &K::ChangeToMove)
      .Op("ChangeToFinish", &K::ChangeToFinish)
      .Op("CastRushAttack", &K::CastRushAttack);
  // Only the reach is checked; speeds and forces may have either sign.
  b.CheckValues([](const K& k, std::vector<ClassInfo::ValueFault>& out) {
    if (k.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
  });
}

void KidGumraRushAttack::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
  skillHelper = Ref<SkillHelper>(GetComponent<SkillHelper>());
  animator = Ref<Animator>(GetComponent<Animator>());
  rig2d = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
}

PlayerController* KidGumraRushAttack::Fighter() {
  // A clip may fire before this script's first frame.
  if (!characterController) Start();
  return characterController.get();
}

void KidGumraRushAttack::ChangeToMove() {
  // A repeated call during a run does not restart the loop clip.
  if (isMoving) return;
  // Called for its side effect: it runs Start if needed, so that animator is filled before it is
  // used below.
  Fighter();
  isMoving = true;
  if (Animator* a = animator.get()) a->Play(loopName);
}

// Resetting the time gives the next run its full limit. It is also open to clips, so a run can be
// finished before RushStep reports an outcome.
void KidGumraRushAttack::ChangeToFinish() {
  isMoving = false;
  currentTimeMoving = 0;
  if (!animator) Start();
  if (Animator* a = animator.get()) a->Play(finishName);
}

void KidGumraRushAttack::Update() {
  // When idle, fighter stays null and the check below returns without any lookup.
  PlayerController* fighter = isMoving ? Fighter() : nullptr;
  // Out of its skill by any means (a hit, a knock-out): the run stops with it.
  if (!fighter || !fighter->IsUsingSkill()) {
    isMoving = false;
    return;
  }
  // The reach passed here is the atkLength that CastRushAttack strikes with, so the run stops at
  // the distance the blow covers.
  const RushOutcome outcome =
      RushStep(*fighter, utilSkillHelper.get(), {isMoving, currentTimeMoving}, moveSpeed, atkLength,
               MAX_TIME_MOVING, {.timeLimit = true, .clamp = false, .lookAhead = true});
  if (outcome == RushOutcome::ReachedEnemy) {
    // The blow comes before the bounce, while the enemy is still within atkLength.
    CastRushAttack(1);
    PlaySkillSound(SkillSound::Dap);
    BounceBack();
  }
  // Any other outcome leaves isMoving set, and the run goes on next frame.
  if (outcome == RushOutcome::TimeUp || outcome == RushOutcome::ReachedEnemy) ChangeToFinish();
}

void KidGumraRushAttack::BounceBack() {
  PlayerController* fighter = Fighter();
  // Prefers the body on this object and falls back to the one the fighter holds; without either
  // there is no bounce.
  Rigidbody2D* body = rig2d ? rig2d.get() : (fighter ? fighter->rig2d.get() : nullptr);
  if (!fighter || !body) return;
  // Away from the enemy it ran into, whichever way it faces.
  body->AddForce({fighter->GetIntDirection() == 1 ? -xBackForce : xBackForce, yBackForce});
}

// Clips can call this directly too, with or without a run. Exactly 1 sets both strong flags of the
// strike; 0, 2 or any other number clears them, with the same damage and forces.
void KidGumraRushAttack::CastRushAttack(int isStrongAtk) {
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  const bool strong = isStrongAtk == 1;
  StrikeFirstEnemy(*fighter, utilSkillHelper.get(), atkLength,
                   {atkDamage, strong, strong, hitXForce, hitYForce});
}

}  // namespace sl
