/*
 * Works out a landing point from a forward ray and the stage limits, puts the fighter there and
 * freezes the body until ChangeToDynamicBody lets it go. Teleport does the search, the move and
 * the freeze in one call; CastStrongSkillAtk passes the blow on to skillBox. Apart from that
 * release and the point search, the ops act only while the fighter is using a skill, so one that
 * comes late, after an interruption, does nothing.
 */
#include "skills/catalogue/lisenne_teleport_skill.h"

#include <algorithm>

#include "fighter/player_controller.h"
#include "platform/first_use.h"
#include "skills/hostile_ray.h"
#include "skills/skill_box_helper.h"
#include "skills/skill_sounds.h"

namespace sl {

SL_DEFINE_COMPONENT(LisenneTeleportSkill) {
  using L = LisenneTeleportSkill;
  b.Field("playerController", &L::playerController)
      .Field("maxTeleportPoint", &L::maxTeleportPoint)
      .Field("deltaXBeforeEnemy", &L::deltaXBeforeEnemy)
      .Field("teleportPointY", &L::teleportPointY)
      .Field("delayToFinish", &L::delayToFinish)
      .Field("skillBox", &L::skillBox);
  b.Op("Teleport", &L::Teleport)
      .Op("FinishThread", &L::FinishThread)
      .Op("ChangeToStaticBody", &L::ChangeToStaticBody)
      .Op("ChangeToDynamicBody", &L::ChangeToDynamicBody)
      .Op("CastStrongSkillAtk", &L::CastStrongSkillAtk);
  b.CheckValues([](const L& l, std::vector<ClassInfo::ValueFault>& out) {
    if (l.maxTeleportPoint < 0) out.push_back({"maxTeleportPoint", "must be 0 or more"});
    if (l.delayToFinish < 0) out.push_back({"delayToFinish", "must be 0 or more"});
  });
}

void LisenneTeleportSkill::Start() {
  if (!playerController) playerController = Ref<PlayerController>(GetComponent<PlayerController>());
}

PlayerController* LisenneTeleportSkill::Fighter() { return FirstUse(*this, playerController); }

// An enemy's x, or else the end of the reach cut at the stage edge, is the base; deltaXBeforeEnemy
// is then taken off against the facing. Facing right from x 2 with reach 6, gap 1 and a stage
// ending at 7, an enemy at 5 gives 4; with nobody there, min(8, 7) - 1 gives 6.
Vec2 LisenneTeleportSkill::CastToGetTeleportPoint() {
  PlayerController* f = Fighter();
  // Without a fighter the answer is this object's own place, and the stored target keeps its old
  // value.
  if (!f) return gameObject()->transform.position().xy();
  const float own = f->gameObject()->transform.position().x;
  const bool right = f->GetIntDirection() == 1;
  const PlayerController::StageSpan stage = f->StageLimits();
  float x;
  if (const PlayerController* enemy =
          FirstHostile(ForwardRay(*f, maxTeleportPoint), f->currentTypeObject)) {
    const float ex = enemy->gameObject()->transform.position().x;
    x = right ? ex - deltaXBeforeEnemy : ex + deltaXBeforeEnemy;
  } else if (right) {
    x = std::min(own + maxTeleportPoint, stage.maxX) - deltaXBeforeEnemy;
  } else {
    x = std::max(own - maxTeleportPoint, stage.minX) + deltaXBeforeEnemy;
  }
  // Clamped last because the gap can reach over the edge behind her: on a stage starting at -10,
  // an enemy at -9.5 and a gap of 1 give -10.5, brought back to -10.
  teleportTargetPoin_ = {std::clamp(x, stage.minX, stage.maxX), teleportPointY};
  return teleportTargetPoin_;
}

void LisenneTeleportSkill::Teleport() {
  PlayerController* f = Fighter();
  if (!f || !f->IsUsingSkill()) return;
  PlaySkillSound(SkillSound::Fly);
  const Vec2 to = CastToGetTeleportPoint();
  f->gameObject()->transform.SetPosition({to.x, to.y, 0});
  f->isJumping = true;
  // Held for as long as the skill runs: whatever cuts it short lets her fall.
  f->FreezeOwnBody();
}

void LisenneTeleportSkill::FinishThread() {
  PlayerController* f = Fighter();
  if (f && f->IsUsingSkill()) StartRoutine(FinishAfterDelay());
}

Routine LisenneTeleportSkill::FinishAfterDelay() {
  co_await Wait(delayToFinish);
  PlayerController* f = Fighter();
  // Asked again after the wait: the skill may have ended meanwhile, and a freeze now would hold a
  // fighter who has left it.
  if (f && f->IsUsingSkill()) f->FreezeOwnBody();
}

void LisenneTeleportSkill::ChangeToStaticBody() {
  PlayerController* f = Fighter();
  if (f && f->IsUsingSkill()) f->FreezeOwnBody();
}

void LisenneTeleportSkill::ChangeToDynamicBody() {
  // No skill check here, so the body can still be released once the skill is over.
  if (PlayerController* f = Fighter()) f->ChangeToDynamicBody();
}

void LisenneTeleportSkill::CastStrongSkillAtk() {
  PlayerController* f = Fighter();
  if (!f || !f->IsUsingSkill()) return;
  if (SkillBoxHelper* box = skillBox.get()) box->CastStrongSkillAtk();
}

}  // namespace sl
