/*
 * Runs a guard as a cycle of arming, watching and returning to idle. ResetCanDefend rolls for the
 * arming; while canDefend holds, Update casts a ray ahead each frame and asks the AI to guard once
 * a threat has stayed in it for reactionTime. The first Update that finds canDefend false starts
 * the timed return to idle, and firstTimeCallThread keeps that to one start per arming. Without an
 * AI on the same object, Update does nothing.
 */
#include "ai/defend_ai.h"

#include "ai/ai.h"
#include "ai/ai_level.h"
#include "ai/autoplay.h"
#include "fighter/player_controller.h"
#include "platform/collider2d.h"
#include "platform/debug_lines.h"
#include "skills/skill_object_maregal.h"

namespace sl {

SL_DEFINE_COMPONENT(DefendAI) {
  b.Field("percentDefend", &DefendAI::percentDefend);
  b.Field("defendLength", &DefendAI::defendLength);
  b.Field("timeDefend", &DefendAI::timeDefend);
  b.Field("canDefend", &DefendAI::canDefend);
  b.Op("ChangeToDefend", &DefendAI::ChangeToDefend);
  b.Op("ResetCanDefend", &DefendAI::ResetCanDefend);
  b.RoutineNamed("ReturnIdleAfterDefend", &DefendAI::ReturnIdleAfterDefend);
}

void DefendAI::Start() {
  ai = Ref<AI>(GetComponent<AI>());
  const auto* self = GetComponent<PlayerController>();
  // The level is read once, so it must be set before this runs. Other fighters keep their own
  // chance and a reactionTime of 0, which guards on the first frame of a threat.
  if (self && (self->currentTypeObject == PlayerController::type_object::ENEMY || EvenSides())) {
    percentDefend = LevelGuardChance(percentDefend, AiLevels::Active());
    reactionTime = AiLevels::Active().reactionTime;
  }
}

void DefendAI::Update() {
  if (!ai) return;
  if (canDefend) {
    hits = CastView();
    for (const RaycastHit2D& hit : hits) {
      if (IsThreat(hit)) {
        // Returning after the first threat adds the frame's time once, however many threats are in
        // the ray. With reactionTime 0.5 and frames of 0.125 seconds, the guard is asked for on
        // the fourth.
        threatFor += Time::deltaTime();
        if (threatFor >= reactionTime) ChangeToDefend();
        return;
      }
    }
    threatFor = 0;
  } else if (firstTimeCallThread) {
    StartRoutine(ReturnIdleAfterDefend());
    firstTimeCallThread = false;
  }
}

bool DefendAI::IsThreat(const RaycastHit2D& hit) const {
  const PlayerController* self = ai ? ai->characterController.get() : nullptr;
  GameObject* obj = hit.gameObject();
  if (!self || !obj) return false;
  // An object with a fighter component is judged by that alone and never reaches the skill test.
  if (auto* fighter = obj->GetComponent<PlayerController>())
    return fighter->currentTypeObject != self->currentTypeObject &&
           fighter->currentState == PlayerController::type_state::SKILL;
  if (auto* skill = obj->GetComponent<SkillObjectMaregal>())
    return skill->skillType != self->currentTypeObject;
  return false;
}

std::vector<RaycastHit2D> DefendAI::CastView() const {
  const AI* steered = ai.get();
  if (!steered) return {};
  Vec2 origin =
      steered->box2D ? steered->box2D->bounds().center() : gameObject()->transform.position().xy();
  Vec2 direction{steered->GetIntDirection() == 1 ? 1.0f : -1.0f, 0};
  Debug::DrawRay(origin, direction * defendLength, kDiagnosticRed);
  return Physics2D::RaycastAll(origin, direction, defendLength);
}

void DefendAI::ChangeToDefend() {
  if (AI* steered = ai.get()) steered->ChangeToDefend();
}

Routine DefendAI::ReturnIdleAfterDefend() {
  co_await Wait(timeDefend);
  if (AI* steered = ai.get()) steered->ChangeToIdle();
}

// A failed roll does not disarm; it only restarts the threat timer.
void DefendAI::ResetCanDefend() {
  threatFor = 0;
  if (Rand().Value() < percentDefend) {
    canDefend = true;
    firstTimeCallThread = true;
  }
}

}  // namespace sl
