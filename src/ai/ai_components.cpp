/*
 * Ties the names of tuning values and operations to members of the three components that steer a
 * computer fighter: AI, FindTarget and DefendAI. Each table pairs a text name with a member
 * pointer, so renaming a member leaves its text name as it was. AI also looks up its neighbours on
 * the same game object when it awakes.
 */
#include "ai/ai.h"
#include "ai/defend_ai.h"
#include "ai/find_target.h"
#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "platform/collider2d.h"

namespace sl {

SL_DEFINE_COMPONENT(AI) {
  b.Field("current_behaviour", &AI::current_behaviour);
  b.Field("viewLength", &AI::viewLength);
  b.Field("attackViewLength", &AI::attackViewLength);
  b.Field("defendViewLength", &AI::defendViewLength);
  b.Field("IDLE_COOLDOWN", &AI::IDLE_COOLDOWN);
  b.Field("delaySwitchDirectionAttack", &AI::delaySwitchDirectionAttack);
  b.Field("delayChangeBehaviourAfterRunaway", &AI::delayChangeBehaviourAfterRunaway);
  b.Field("delaySwitchDirectionSkill", &AI::delaySwitchDirectionSkill);
  b.Field("skillViewsLength", &AI::skillViewsLength);
  // Counted from 1, while the per-slot lists start at 0: slot 2 has its reach at
  // skillViewsLength[1].
  b.Field("indexUsingSkill", &AI::indexUsingSkill);
  b.Field("maxTimeChangeDirection", &AI::maxTimeChangeDirection);
  // Only a starting value: AI::ResetRunawayState draws a new one between minDangerDistance and
  // maxDangerDistance.
  b.Field("dangerDistance", &AI::dangerDistance);
  b.Field("periodTimeInRunaway", &AI::periodTimeInRunaway);
  b.Field("percentJump", &AI::percentJump);
  b.Field("isUsingSkill", &AI::isUsingSkill);
  b.Field("minX", &AI::minX);
  b.Field("maxX", &AI::maxX);
  b.Field("jumpBackDistance", &AI::jumpBackDistance);
  b.Field("percentUseSKillIfAvailable", &AI::percentUseSKillIfAvailable);
  b.Field("minDangerDistance", &AI::minDangerDistance);
  b.Field("maxDangerDistance", &AI::maxDangerDistance);
  b.Field("skillWaitPlayerIdle", &AI::skillWaitPlayerIdle);
  b.Field("timeAfterSkill", &AI::timeAfterSkill);
  b.Op("GetDamage", &AI::GetDamage);
  b.Op("AwakeAfterShock", &AI::AwakeAfterShock);
  b.Op("ChangeToIdleAfterSKill", &AI::ChangeToIdleAfterSKill);
  b.Op("ChangeToIdleAfterCombo", &AI::ChangeToIdleAfterCombo);
}

void AI::Awake() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  defendAi = Ref<DefendAI>(GetComponent<DefendAI>());
}
void AI::GetDamage() {}
void AI::AwakeAfterShock() {}
void AI::ChangeToIdleAfterSKill() {}
void AI::ChangeToIdleAfterCombo() {}

SL_DEFINE_COMPONENT(FindTarget) {
  // AI::LookAcrossStage adds the stage's width to this reach when the finder has no target.
  b.Field("findTargetLength", &FindTarget::findTargetLength);
  b.Field("timeSwitchDirectionFindTarget", &FindTarget::timeSwitchDirectionFindTarget);
}

SL_DEFINE_COMPONENT(DefendAI) {
  b.Field("percentDefend", &DefendAI::percentDefend);
  b.Field("defendLength", &DefendAI::defendLength);
  b.Field("timeDefend", &DefendAI::timeDefend);
  // Changes during play, unlike a tuning value: AI::ChangeToDefend clears it once a guard begins.
  b.Field("canDefend", &DefendAI::canDefend);
}

}  // namespace sl
