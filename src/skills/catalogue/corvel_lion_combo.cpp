/*
 * Teleports the fighter to a target, kicks it up, then holds both bodies in place for further
 * kicks, with the steps split between operations registered by name and two timed routines.
 * FirstKick has to come first, because it begins the hold that FinishThread checks and Update
 * watches for its end. CastFirstKick picks the enemy that FinishThread and CastLionKick go on to
 * use, or sends the fighter back to idle on a miss. CastStrongSKillAtk stands outside that
 * sequence: it casts its own ray and needs no hold, though it writes to the same enemy reference.
 */
#include "skills/catalogue/corvel_lion_combo.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "platform/collider2d.h"
#include "platform/first_use.h"
#include "platform/rigidbody2d.h"
#include "skills/hostile_ray.h"
#include "skills/skill_sounds.h"
#include "skills/skill_strike.h"
#include "skills/struck_fighter_effects.h"

namespace sl {

SL_DEFINE_COMPONENT(CorvelLionCombo) {
  using C = CorvelLionCombo;
  b.Field("playerController", &C::playerController);
  b.Field("maxTeleportPoint", &C::maxTeleportPoint);
  b.Field("rayCastOrigional", &C::rayCastOrigional);
  b.Field("kickLength", &C::kickLength);
  b.Field("firstKickForce", &C::firstKickForce);
  b.Field("finishXForce", &C::finishXForce);
  b.Field("finishYForce", &C::finishYForce);
  b.Field("kickDamage", &C::kickDamage);
  b.Field("delayToFinish", &C::delayToFinish);
  b.Field("deltaY", &C::deltaY);
  b.Op("FirstKick", &C::FirstKick);
  b.Op("CastFirstKick", &C::CastFirstKick);
  b.Op("CastLionKick", &C::CastLionKick);
  b.Op("CastStrongSKillAtk", &C::CastStrongSKillAtk);
  b.Op("CastToGetTeleportPoint", &C::CastToGetTeleportPoint);
  b.RoutineNamed("FinishThread", &C::FinishThread);
  b.RoutineNamed("TeleportBackThread", &C::TeleportBackThread);
  b.CheckValues([](const C& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.kickLength < 0) out.push_back({"kickLength", "kickLength must be 0 or more (the reach)"});
  });
}

void CorvelLionCombo::Start() {
  if (!playerController) playerController = Ref<PlayerController>(GetComponent<PlayerController>());
}

PlayerController* CorvelLionCombo::Fighter() { return FirstUse(*this, playerController); }

// Reads the stored reference without looking it up; with no fighter or no animator the clip is
// skipped and the caller carries on.
void CorvelLionCombo::PlayOnFighter(const char* state) {
  PlayerController* fighter = playerController.get();
  if (Animator* a = fighter ? fighter->animator.get() : nullptr) a->Play(state);
}

// The ray starts at rayCastOrigional when one is set, otherwise at the fighter's own position, and
// reaches kickLength towards the side he faces.
PlayerController* CorvelLionCombo::FirstHostileAhead() {
  PlayerController* fighter = Fighter();
  if (!fighter) return nullptr;
  const GameObject* origin = rayCastOrigional.get();
  const Vec2 from =
      origin ? origin->transform.position().xy() : fighter->gameObject()->transform.position().xy();
  return FirstHostile(SideRay(from, fighter->GetIntDirection(), kickLength),
                      fighter->currentTypeObject);
}

void CorvelLionCombo::CastToGetTeleportPoint() {
  // Forget the previous victim: CastFirstKick overwrites this only when its ray finds someone, so
  // an old reference would be kicked from any distance.
  enemy = {};
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  const Vec3 p = fighter->gameObject()->transform.position();
  if (PlayerController* found =
          FirstHostile(fighter->CastView(maxTeleportPoint), fighter->currentTypeObject)) {
    // Only x comes from the target. The fighter keeps his own height, even when the target is in
    // the air.
    teleportTargetPoin = {found->gameObject()->transform.position().x, p.y};
    return;
  }
  const PlayerController::StageSpan stage = fighter->StageLimits();
  // With nobody in view he goes the full distance, cut to the stage limits: from x 5 facing right,
  // with maxTeleportPoint 3 and maxX 7, 8 becomes 7.
  float x = p.x + Facing(fighter->GetIntDirection(), maxTeleportPoint);
  if (x > stage.maxX) x = stage.maxX;
  if (x < stage.minX) x = stage.minX;
  teleportTargetPoin = {x, p.y};
}

void CorvelLionCombo::FirstKick() {
  PlayerController* fighter = Fighter();
  if (!fighter || fighter->IsStun()) return;
  CastToGetTeleportPoint();
  if (fighter->IsStun()) return;
  // FinishThread gives up unless this hold is active, so without it a kick that lands would have
  // no follow-up.
  hold_.Begin(*fighter);
  fighter->gameObject()->transform.SetPosition({teleportTargetPoin.x, teleportTargetPoin.y, 0});
  hold_.Shield();
  PlayOnFighter("Skill2Kick");
}

void CorvelLionCombo::CastFirstKick() {
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  if (PlayerController* found = FirstHostileAhead()) enemy = Ref<PlayerController>(found);
  PlayerController* e = enemy.get();
  // An enemy that is unShockable or has no health left counts as a miss, just like an empty ray.
  if (e && !e->unShockable && e->health > 0) {
    PlaySkillSound(SkillSound::Hit);
    e->GetSpecialHit(kickDamage, 0, firstKickForce);
    hold_.MarkStunned(*e);
    StartRoutine(FinishThread());
    return;
  }
  PlaySkillSound(SkillSound::Whiff);
  fighter->StartRoutine(fighter->ReturnIdleAfterUseSkill());
}

Routine CorvelLionCombo::FinishThread() {
  co_await Wait(delayToFinish);
  // Both references are read after the wait, since either fighter may have gone during it.
  PlayerController* fighter = playerController.get();
  PlayerController* e = enemy.get();
  if (!fighter || fighter->health <= 0 || !hold_.active()) co_return;
  // The one kicked up was removed (fallen before the finish): the skill ends as a missed kick
  // does; the kick's clip has no end of its own.
  if (!e) {
    fighter->StartRoutine(fighter->ReturnIdleAfterUseSkill());
    co_return;
  }
  fighter->isJumping = true;
  hold_.Freeze(*e);
  // The collider's centre is preferred to the transform as the base height: a centre at 2 with
  // deltaY 1.5 puts the fighter at 3.5.
  float top = e->gameObject()->transform.position().y;
  if (const BoxCollider2D* box = e->box2D.get()) top = box->bounds().center().y;
  fighter->gameObject()->transform.SetPosition(
      {e->gameObject()->transform.position().x, top + deltaY, 0});
  PlayOnFighter("Skill2Finish");
  fighter->FreezeOwnBody();
}

void CorvelLionCombo::CastLionKick(int type) {
  PlayerController* fighter = Fighter();
  PlayerController* e = enemy.get();
  if (e)
    if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
      fx->GenRandomSkillEffect(e->gameObject());
  PlaySkillSound(SkillSound::Hit);
  // Read afresh instead of reusing the pointer from before the effect and sound calls.
  e = enemy.get();
  if (type == 1) {
    if (e && fighter) {
      hold_.Release(*e);  // static, now dynamic: its motion is gone
      // The push has to follow the release, because a static body does not respond to forces.
      if (Rigidbody2D* body = e->rig2d.get())
        body->AddForce({Facing(fighter->GetIntDirection(), finishXForce), finishYForce});
      // Health at 0 or below is lifted to 1, so the closing strong attack always starts on a
      // fighter with health left.
      if (e->health <= 0) e->health = 1;
      hold_.HandOver(*e);
      e->GetStrongAttack(kickDamage);
    }
    // Started even when the enemy is gone; otherwise the fighter frozen by FinishThread would get
    // no release from this kick.
    StartRoutine(TeleportBackThread());
  } else if (type == 0 && e) {
    ChipHealth(*e, kickDamage);
  }
}

// Despite the name it moves nobody; it only makes the fighter's body dynamic again, after 0.15 s
// with the default delayToFinish of 0.3.
Routine CorvelLionCombo::TeleportBackThread() {
  co_await Wait(delayToFinish * 0.5f);
  if (PlayerController* fighter = playerController.get()) fighter->ChangeToDynamicBody();
}

void CorvelLionCombo::CastStrongSKillAtk(int isStrong) {
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  // Only a blade that reaches: an enemy caught earlier but out of reach now is not struck.
  PlayerController* e = FirstHostileAhead();
  if (!e || e->unShockable) return;
  enemy = Ref<PlayerController>(e);
  PlaySkillSound(SkillSound::Sword);
  // Only exactly 1 makes the strike strong; any other value gives a light one.
  StrikeFighter(*fighter, *e, {kickDamage, isStrong == 1});
}

// Stopping the routines also cancels a FinishThread still waiting, so it cannot freeze the bodies
// again after the hold has let them go.
void CorvelLionCombo::Update() {
  // Interrupted (or ended): both bodies fall free and the enemy gets up.
  if (hold_.LetGoOnceOver()) StopAllRoutines();
}

void CorvelLionCombo::OnDisable() { hold_.LetGoAsHolderLeaves(); }

}  // namespace sl
