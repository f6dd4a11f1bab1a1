/*
 * Answers a skill's questions about who stands ahead and where a teleport lands, and switches
 * protections and the body's freeze on the fighter sharing this object. Every query and switch
 * fetches that fighter through Fighter() and, when there is none, falls back to an empty result or
 * does nothing.
 */
#include "skills/util_skill_helper.h"

#include <algorithm>

#include "fighter/player_controller.h"
#include "platform/first_use.h"
#include "skills/hostile_ray.h"

namespace sl {

SL_DEFINE_COMPONENT(UtilSkillHelper) {
  using U = UtilSkillHelper;
  b.Op("ChangeToUnshockable", &U::ChangeToUnshockable);
  b.Op("ChangeToNormal", &U::ChangeToNormal);
  b.Op("SetDefend", &U::SetDefend);
  b.Op("UnDefend", &U::UnDefend);
  b.Op("ChangeToStaticBody", &U::ChangeToStaticBody);
  b.Op("ChangeToDynamicBody", &U::ChangeToDynamicBody);
}

void UtilSkillHelper::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
}

PlayerController* UtilSkillHelper::Fighter() { return FirstUse(*this, characterController); }

PlayerController* UtilSkillHelper::CastFirstEnemy(float viewLength) {
  const PlayerController* self = Fighter();
  if (!self) return nullptr;
  return FirstHostile(ForwardRay(*self, viewLength), self->currentTypeObject);
}

std::vector<Ref<PlayerController>> UtilSkillHelper::CastAllEnemy(float viewLength) {
  const PlayerController* self = Fighter();
  if (!self) return {};
  return AllHostile(ForwardRay(*self, viewLength), self->currentTypeObject);
}

// With no fighter the object's own position comes back, so the caller cannot tell that case from a
// real landing point. An enemy's x is returned without clamping to the stage.
Vec2 UtilSkillHelper::CastToGetTeleportPoint(float maxRange) {
  const PlayerController* self = Fighter();
  if (!self) return gameObject()->transform.position().xy();
  const Vec3 own = self->gameObject()->transform.position();
  if (const PlayerController* enemy = CastFirstEnemy(maxRange))
    return {enemy->gameObject()->transform.position().x, own.y};
  const PlayerController::StageSpan stage = self->StageLimits();
  // Only the limit on the faced side is applied: from x 5 with range 4 and maxX 8, min(9, 8) lands
  // at 8.
  if (self->GetIntDirection() == 1) return {std::min(own.x + maxRange, stage.maxX), own.y};
  return {std::max(own.x - maxRange, stage.minX), own.y};
}

// The flag is set, not counted, so a single ChangeToNormal clears it after repeated calls.
void UtilSkillHelper::ChangeToUnshockable() {
  if (PlayerController* p = Fighter()) p->unShockable = true;
}
void UtilSkillHelper::ChangeToNormal() {
  if (PlayerController* p = Fighter()) p->unShockable = false;
}
void UtilSkillHelper::SetDefend() {
  if (PlayerController* p = Fighter()) p->isImmortal = true;
}
void UtilSkillHelper::UnDefend() {
  if (PlayerController* p = Fighter()) p->isImmortal = false;
}
void UtilSkillHelper::ChangeToStaticBody() {
  if (PlayerController* p = Fighter()) p->FreezeOwnBody();
}
void UtilSkillHelper::ChangeToDynamicBody() {
  if (PlayerController* p = Fighter()) p->ChangeToDynamicBody();
}

}  // namespace sl
