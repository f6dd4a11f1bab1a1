/*
 * Carries a kick and plunge through steps started from outside, by a routine and by Update.
 * Teleport begins the hold, CastFirstKick chooses the enemy and starts FinishThread for the hang,
 * and ChangeToFinishAnimation sets isFallingDown. Update then lowers the fighter to minPosY, where
 * the crater slams the enemy and JumpOut throws him clear. hold_ tells the later steps whether the
 * skill still has its grip, and enemy can become empty between any two of them.
 */
#include "skills/catalogue/brennic_lien_hoa.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/first_use.h"
#include "platform/input.h"
#include "platform/rigidbody2d.h"
#include "skills/skill_sounds.h"
#include "skills/skill_strike.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(BrennicLienHoa) {
  using B = BrennicLienHoa;
  b.Field("tempAnimationName", &B::tempAnimationName);
  b.Field("finishAnimationName", &B::finishAnimationName);
  b.Field("jumpOutName", &B::jumpOutName);
  b.Field("maxTeleportRange", &B::maxTeleportRange);
  b.Field("atkLength", &B::atkLength);
  b.Field("firstKickForce", &B::firstKickForce);
  b.Field("firstKickDamage", &B::firstKickDamage);
  b.Field("finishDamage", &B::finishDamage);
  b.Field("delayToFinish", &B::delayToFinish);
  b.Field("delayToChangeToNormalLayer", &B::delayToChangeToNormalLayer);
  b.Field("fallingDownSpeed", &B::fallingDownSpeed);
  b.Field("isFallingDown", &B::isFallingDown);
  b.Field("minPosY", &B::minPosY);
  b.Field("jumpOutXForce", &B::jumpOutXForce);
  b.Field("jumpOutYForce", &B::jumpOutYForce);
  b.Field("groundEffect", &B::groundEffect);
  b.Field("groundEffectTransform", &B::groundEffectTransform);
  b.Op("Teleport", &B::Teleport);
  b.Op("CastFirstKick", &B::CastFirstKick);
  b.Op("ChangeToFinishAnimation", &B::ChangeToFinishAnimation);
  b.RoutineNamed("TeleportBackThread", &B::TeleportBackThread);
  b.RoutineNamed("ChangeToNormalLayerThread", &B::ChangeToNormalLayerThread);
  b.CheckValues([](const B& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
    // At 0 or below the plunge would never come down to minPosY, and Update would go on without
    // landing. Written as a negated test so that NaN is refused too.
    if (!(v.fallingDownSpeed > 0))
      out.push_back({"fallingDownSpeed", "fallingDownSpeed must be above 0 (the plunge ends)"});
  });
}

void BrennicLienHoa::Start() {
  skillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
  playerController = Ref<PlayerController>(GetComponent<PlayerController>());
}

PlayerController* BrennicLienHoa::Fighter() { return FirstUse(*this, playerController); }

void BrennicLienHoa::Teleport() {
  PlayerController* fighter = Fighter();
  UtilSkillHelper* look = skillHelper.get();
  if (!fighter || !look) return;
  hold_.Begin(*fighter);
  // Drops the target of the last cast, so a step that runs before the new kick cannot act on it.
  enemy = {};
  teleportTargetPoin = look->CastToGetTeleportPoint(maxTeleportRange);
  fighter->gameObject()->transform.SetPosition({teleportTargetPoin.x, teleportTargetPoin.y, 0});
  hold_.Shield();
  hold_.Hide();
}

// Three ways on: an enemy that can be shocked is kicked, marked stunned and held for the finish;
// an unShockable one only loses health; with nobody in reach nothing is struck. The last two end
// the skill here.
void BrennicLienHoa::CastFirstKick() {
  PlayerController* fighter = Fighter();
  UtilSkillHelper* look = skillHelper.get();
  if (!fighter || !look) return;
  PlayerController* found = look->CastFirstEnemy(atkLength);
  enemy = Ref<PlayerController>(found);
  if (found && !found->unShockable) {
    PlaySkillSound(SkillSound::Hit);
    found->GetSpecialHit(firstKickDamage, 0, firstKickForce);
    hold_.MarkStunned(*found);
    StartRoutine(FinishThread());
    return;
  }
  // A shielded enemy loses the kick's health but never its last point.
  if (found) ChipHealth(*found, firstKickDamage);
  // No finish follows on this path, so the fighter is sent back to idle now.
  fighter->StartRoutine(fighter->ReturnIdleAfterUseSkill());
}

Routine BrennicLienHoa::FinishThread() {
  co_await Wait(delayToFinish);
  PlayerController* fighter = playerController.get();
  // Much can change during the wait: the fighter may be gone or knocked out, or the hold
  // interrupted. Going on would freeze fighters that the skill no longer holds.
  if (!fighter || fighter->health <= 0 || !hold_.active()) co_return;
  if (PlayerController* e = enemy.get()) hold_.Freeze(*e);
  if (Animator* a = fighter->animator.get()) a->Play(tempAnimationName);
  fighter->FreezeOwnBody();
}

void BrennicLienHoa::ChangeToFinishAnimation() {
  PlayerController* fighter = Fighter();
  PlayerController* e = enemy.get();
  if (!fighter || !hold_.active()) return;
  // The one held was removed (fallen before the lift): no plunge, straight to the jump out,
  // whose clip ends the skill; hanging on would hold the skill for good.
  if (!e) {
    JumpOut();
    return;
  }
  // Placed before isFallingDown is set, so the plunge is measured from the enemy's height and not
  // from where he hung.
  TeleportFinish();
  if (Animator* a = fighter->animator.get()) a->Play(finishAnimationName);
  hold_.Freeze(*e);
  isFallingDown = true;
}

// Uses both references unchecked, so the caller must have found fighter and enemy present. He
// keeps his own x and goes 0.2 below the enemy: an enemy at height 3 puts him at 2.8.
void BrennicLienHoa::TeleportFinish() {
  Transform& t = playerController->gameObject()->transform;
  t.SetPosition({t.position().x, enemy->gameObject()->transform.position().y - 0.2f, 0});
}

void BrennicLienHoa::Update() {
  // Interrupted (or ended): both fall free, the enemy gets up, the plunge stops.
  if (hold_.LetGoOnceOver()) isFallingDown = false;
  // Developers skip ahead while the kick holds someone: T to the plunge, P to the crater.
  if (IsDevMode() && hold_.active()) {
    if (CurrentInput().GetKeyDown("T") && !isFallingDown) ChangeToFinishAnimation();
    if (CurrentInput().GetKeyDown("P")) GenGroundEffect();
  }
  if (!isFallingDown) return;
  PlayerController* fighter = playerController.get();
  if (!fighter) return;
  Transform& t = fighter->gameObject()->transform;
  const Vec3 p = t.position();
  // At speed 10 a frame of 0.02 seconds lowers him by 0.2, from 1.5 to 1.3. If minPosY is 1.4 that
  // counts as landed, and he is set to exactly 1.4 so a long frame cannot sink him into the
  // ground.
  const float y = p.y - fallingDownSpeed * Time::deltaTime();
  if (y <= minPosY) {
    t.SetPosition({p.x, minPosY, 0});
    GenGroundEffect();
    JumpOut();
    isFallingDown = false;
  } else {
    t.SetPosition({p.x, y, 0});
  }
}

// The effect needs both its template and its place; without them the sound and the slam still
// happen, so the skill can finish.
void BrennicLienHoa::GenGroundEffect() {
  if (groundEffect && groundEffectTransform)
    Engine::Current().Instantiate(*groundEffect, groundEffectTransform->transform.position(),
                                  groundEffectTransform->transform.eulerAngles());
  PlaySkillSound(SkillSound::Bomb);
  GenEnemy();
}

void BrennicLienHoa::GenEnemy() {
  PlayerController* e = enemy.get();
  PlayerController* fighter = playerController.get();
  if (!e || !fighter) return;
  // The enemy leaves the hold before it is moved, turned and struck, so the final blow meets a
  // fighter this skill no longer keeps.
  hold_.Release(*e);
  hold_.HandOver(*e);
  if (groundEffectTransform)
    e->gameObject()->transform.SetPosition(groundEffectTransform->transform.position());
  e->ForceChangeDirection(fighter->GetIntDirection() == 1 ? "left" : "right");
  // The last blow needs an enemy with health left: 0 or -5 is raised to 1 first, while 40 stays
  // 40.
  if (e->health <= 0) e->health = 1;
  e->GetStrongAttack(finishDamage);
}

void BrennicLienHoa::JumpOut() {
  isFallingDown = false;
  PlayerController* fighter = playerController.get();
  if (!fighter) return;
  // The body has to be dynamic again before AddForce below, as a frozen one would not be thrown.
  fighter->ChangeToDynamicBody();
  if (BoxCollider2D* box = fighter->box2D.get()) box->SetIsTrigger(false);
  if (Animator* a = fighter->animator.get()) a->Play(jumpOutName);
  // The sideways force is negated, so a positive jumpOutXForce throws him backwards, against his
  // facing.
  if (Rigidbody2D* body = fighter->rig2d.get())
    body->AddForce({-Facing(fighter->GetIntDirection(), jumpOutXForce), jumpOutYForce});
}

Routine BrennicLienHoa::TeleportBackThread() {
  // Half the delay before the hang: 0.3 gives 0.15 seconds.
  co_await Wait(delayToFinish * 0.5f);
  if (PlayerController* fighter = playerController.get()) fighter->ChangeToDynamicBody();
}

Routine BrennicLienHoa::ChangeToNormalLayerThread() {
  co_await Wait(delayToChangeToNormalLayer);
  // Looked up after the wait, since the fighter may have gone meanwhile.
  if (PlayerController* fighter = playerController.get()) fighter->ChangeToNormalLayer();
}

void BrennicLienHoa::OnDisable() {
  // Update no longer runs once disabled, so its own release could not free the fighters; it has to
  // happen here.
  hold_.LetGoAsHolderLeaves();
  isFallingDown = false;
}

}  // namespace sl
