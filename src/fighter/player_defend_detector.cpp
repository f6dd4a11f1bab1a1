#include "fighter/player_defend_detector.h"

#include "fighter/player_controller.h"
#include "fighter/skill_link.h"
#include "platform/animator.h"
#include "platform/debug_lines.h"

namespace sl {

SL_DEFINE_COMPONENT(PlayerDefendDetector) {
  using D = PlayerDefendDetector;
  b.Field("defendSkillName", &D::defendSkillName);
  b.Field("teleportDefendDelayTime", &D::teleportDefendDelayTime);
  b.Field("rayLength", &D::rayLength);
  b.Field("rayOrigion", &D::rayOrigion);
  b.Field("hasTouch", &D::hasTouch);
  b.Field("percentUseSpecial", &D::percentUseSpecial);
  b.Field("delayBetweenCastTime", &D::delayBetweenCastTime);
  b.Op("ChangeTag", &D::ChangeTag);
  b.RoutineNamed("ReturnIdleAfterTeleport", &D::ReturnIdleAfterTeleport);
}

bool PlayerDefendDetector::IsEnemySkill(const GameObject& obj) {
  if (obj.CompareTag("SkillEnemy")) return true;
  if (!obj.CompareTag("Skill")) return false;
  // A "Skill" object without a projectile component says nothing about its side.
  return Skills().IsSkillOfEnemy(obj);
}

GameObject* PlayerDefendDetector::Fighter() const {
  if (auto* pc = GetComponentInParent<PlayerController>()) return pc->gameObject();
  return gameObject();
}

void PlayerDefendDetector::Play(const std::string& state) const {
  if (auto* animator = Fighter()->GetComponent<Animator>()) animator->Play(state);
}

void PlayerDefendDetector::Update() {
  // The roster's templates serve both sides; only a player-side fighter dodges.
  const auto* fighter = GetComponentInParent<PlayerController>();
  if (fighter && fighter->currentTypeObject != PlayerController::type_object::PLAYER) return;
  const GameObject* origin = rayOrigion ? rayOrigion.get() : gameObject();
  // Along the world's +x whichever way the fighter faces.
  Debug::DrawRay(origin->transform.position().xy(), {rayLength, 0}, kDiagnosticRed);
  // On cooldown no hit could roll: the ray is not cast.
  if (hasTouch) return;
  hits = Physics2D::RaycastAll(origin->transform.position().xy(), {1, 0}, rayLength);
  // An attack, a skill or a teleport ends by its own clip: a dodge cutting that clip short
  // would leave the fighter in that state for good (a dart flying on off the stage).
  using S = PlayerController::type_state;
  if (fighter && (fighter->currentState == S::ATTACKING || fighter->currentState == S::SKILL ||
                  fighter->currentState == S::TELEPORTING))
    return;
  for (const RaycastHit2D& hit : hits) {
    const GameObject* obj = hit.gameObject();
    if (!obj || !IsEnemySkill(*obj) || hasTouch) continue;
    if (Rand().Value() < percentUseSpecial) Play(defendSkillName);
    // A failed roll still spends the cooldown.
    hasTouch = true;
    StartRoutine(ClearTouchLater());
  }
}

Routine PlayerDefendDetector::ClearTouchLater() {
  co_await Wait(delayBetweenCastTime);
  hasTouch = false;
}

void PlayerDefendDetector::ChangeTag() { Fighter()->tag = "Teleporting"; }

Routine PlayerDefendDetector::ReturnIdleAfterTeleport() {
  co_await Wait(teleportDefendDelayTime);
  // Only over the dodge: a skill or attack begun meanwhile owns the clip, and "Idle" over it
  // would cut it before the end that returns the fighter to rest.
  const Animator* animator = Fighter()->GetComponent<Animator>();
  if (!animator || animator->currentState() == defendSkillName) Play("Idle");
  Fighter()->tag = "Player";
}

}  // namespace sl
