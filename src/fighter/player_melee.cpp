// The fighter's melee: the combo of blows, the jump attack, the blow's ray and what it hits,
// the last hit and the push back of a guarded one.
#include <string>
#include <vector>

#include "fighter/ai_base.h"
#include "fighter/player_controller.h"
#include "fighter/skill_helper.h"
#include "fighter/skill_link.h"
#include "platform/collider2d.h"
#include "platform/debug_lines.h"
#include "sound/maregal_sound_manager.h"

namespace sl {

using S = PlayerController::type_state;
using O = PlayerController::type_object;

void PlayerController::StartDoingCombo() { isDoingCombo = true; }
void PlayerController::FinishDoingCombo() { isDoingCombo = false; }

void PlayerController::Attack() {
  if (currentState == S::SKILL || currentState == S::STUN) return;
  if (isJumping) {
    JumpAttack();
    return;
  }
  if (currentState == S::CHARGE) UnCharge();
  if (currentState == S::ATTACKING) return;
  StopAllRoutines();
  unGetDamageWhileLying = false;
  currentComboTime = MAX_COMBO_TIME;
  currentState = S::ATTACKING;
  if (currentTypeAtk < 0 || currentTypeAtk >= maxTypeAtk) currentTypeAtk = 0;
  currentAtkDamage = static_cast<std::size_t>(currentTypeAtk) < attackDamages.size()
                         ? attackDamages[currentTypeAtk]
                         : 0;
  Play("Attack" + std::to_string(currentTypeAtk + 1));
  if (++currentTypeAtk >= maxTypeAtk) {
    currentTypeAtk = 0;
    if (AiEnabled()) aiController->ChangeToIdleAfterCombo();
  }
}

void PlayerController::JumpAttack() {
  if (isJumpingAtk || currentState == S::STUN) return;
  Play("JumpAttack");
  if (MaregalSoundManager* sound = MaregalSoundManager::Instance.get()) sound->MakeNormalHitSound();
  currentAtkDamage = attackDamages.size() > 2 ? attackDamages[2] : 0;
  // Hangs in the air; the clip makes the body dynamic again, or whatever replaces the clip.
  FreezeOwnBody();
}

std::vector<RaycastHit2D> PlayerController::CastView(float castLength) const {
  Vec2 origin = box2D ? box2D->bounds().center() : gameObject()->transform.position().xy();
  Vec2 direction{GetIntDirection() == 1 ? 1.0f : -1.0f, 0};
  return Physics2D::RaycastAll(origin, direction, castLength);
}

void PlayerController::DrawRayView(float castLength) const {
  if (!Debug::Recording()) return;
  Vec2 origin = box2D ? box2D->bounds().center() : gameObject()->transform.position().xy();
  Debug::DrawRay(origin, {static_cast<float>(GetIntDirection()) * castLength, 0}, kDiagnosticRed);
}

namespace {
// A blow's ray stays up a moment, long enough to read in the training overlay.
void ShowHitRay(const PlayerController& p) {
  if (!Debug::Recording()) return;
  Vec2 origin = p.box2D ? p.box2D->bounds().center() : p.gameObject()->transform.position().xy();
  Debug::DrawRay(origin, {static_cast<float>(p.GetIntDirection()) * p.attackLength, 0},
                 kHitRayColour, 0.25f);
}
}  // namespace

namespace {
// The struck fighters of a ray, once per collision area crossed, still alive.
std::vector<Ref<PlayerController>> StruckOpponents(const std::vector<RaycastHit2D>& hits,
                                                   PlayerController::type_object side) {
  std::vector<Ref<PlayerController>> out;
  for (const RaycastHit2D& hit : hits) {
    GameObject* obj = hit.gameObject();
    if (!obj) continue;
    auto* target = obj->GetComponent<PlayerController>();
    if (!target || target->currentTypeObject == side) continue;
    out.emplace_back(target);
  }
  return out;
}
}  // namespace

void PlayerController::DeliverHit(PlayerController& target) {
  Skills().HitSpark(target.gameObject());
  target.ChangeDirection(GetIntDirection() == 1 ? "left" : "right");
}

void PlayerController::CastAttack(int isStrongAtk) {
  CastBlow(isStrongAtk != 0 ? Blow::Strong : Blow::Light);
}

void PlayerController::CastLastHit() { CastBlow(Blow::Last); }

void PlayerController::CastBlow(Blow blow) {
  hits = CastView(attackLength);
  ++hitCasts;
  ShowHitRay(*this);
  for (auto& ref : StruckOpponents(hits, currentTypeObject)) {
    if (!ref) continue;
    DeliverHit(*ref);
    if (!ref) continue;
    switch (blow) {
      case Blow::Light:
        ref->GetLightAttack(currentAtkDamage);
        break;
      case Blow::Strong:
        ref->GetStrongAttack(currentAtkDamage);
        break;
      case Blow::Last:  // drawn for each fighter struck: strong, or a hit that pushes back
        if (Rand().Value() > 0.45f)
          ref->GetStrongAttack(currentAtkDamage);
        else
          ref->GetLastHit(currentAtkDamage);
        break;
    }
  }
}

void PlayerController::GetLastHit(float atkDamage) {
  GetLightAttack(atkDamage);
  PushBack();
}

void PlayerController::PushBack() {
  ApplyForce({-static_cast<float>(GetIntDirection()) * pushBackForce, 0});
  if (SkillHelper* helper = skillHelper.get()) helper->SumonDustEffect();
}

}  // namespace sl
