#include "ai/find_target.h"

#include "ai/ai.h"
#include "fighter/player_controller.h"
#include "platform/collider2d.h"
#include "platform/debug_lines.h"
#include "platform/physics_queries.h"

namespace sl {

SL_DEFINE_COMPONENT(FindTarget) {
  b.Field("findTargetLength", &FindTarget::findTargetLength);
  b.Field("timeSwitchDirectionFindTarget", &FindTarget::timeSwitchDirectionFindTarget);
  b.RoutineNamed("SwitchDirectionFindTarget", &FindTarget::SwitchDirectionFindTarget);
}

void FindTarget::Start() {
  FetchOwn();
  UpdateTargetEnemy();  // only stored: the AI takes its own target at its first step
}

void FindTarget::OnDisable() {
  // Switching off or hiding cancels the routine before its last step: without this the flag
  // stays set and the fighter never turns to search again.
  isRunningSwitchDirectionThread = false;
}

void FindTarget::FetchOwn() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  box2D = Ref<BoxCollider2D>(GetComponent<BoxCollider2D>());
}

PlayerController* FindTarget::UpdateTargetEnemy() {
  if (PlayerController* found = UpdateTargetEnemyOneTime()) return found;
  if (!isRunningSwitchDirectionThread) StartRoutine(SwitchDirectionFindTarget());
  return nullptr;
}

PlayerController* FindTarget::UpdateTargetEnemyOneTime() {
  PlayerController* found = CastFirstEnemy(findTargetLength);
  if (found) enemyController = Ref<PlayerController>(found);
  return found;
}

PlayerController* FindTarget::CastFirstEnemy(float viewLength) {
  // An AI started before this component's first frame may already ask.
  if (!characterController) FetchOwn();
  const PlayerController* self = characterController.get();
  if (!self) return nullptr;
  Vec2 origin = box2D ? box2D->bounds().center() : gameObject()->transform.position().xy();
  Vec2 direction{self->GetIntDirection() == 1 ? 1.0f : -1.0f, 0};
  Debug::DrawRay(origin, direction * viewLength, kDiagnosticRed);
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(origin, direction, viewLength)) {
    GameObject* obj = hit.gameObject();
    auto* fighter = obj ? obj->GetComponent<PlayerController>() : nullptr;
    if (fighter && fighter->currentTypeObject != self->currentTypeObject) return fighter;
  }
  return nullptr;
}

Routine FindTarget::SwitchDirectionFindTarget() {
  isRunningSwitchDirectionThread = true;
  co_await Wait(timeSwitchDirectionFindTarget);
  if (PlayerController* self = characterController.get()) {
    const auto* ai = dynamic_cast<const AI*>(self->aiController.get());
    if (!ai || !ai->enemy) {
      self->SwitchDirection();
      UpdateTargetEnemy();
    }
  }
  isRunningSwitchDirectionThread = false;
}

}  // namespace sl
