#include "ai/ai.h"

#include <cmath>

#include "ai/ai_info.h"
#include "ai/ai_level.h"
#include "ai/autoplay.h"
#include "ai/defend_ai.h"
#include "ai/find_target.h"
#include "fighter/match_link.h"
#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "platform/collider2d.h"
#include "platform/log.h"

namespace sl {

using B = AI::type_behaviour;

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
  b.Field("indexUsingSkill", &AI::indexUsingSkill);
  b.Field("faceRight", &AI::faceRight);
  b.Field("currentTimeChangeDirection", &AI::currentTimeChangeDirection);
  b.Field("maxTimeChangeDirection", &AI::maxTimeChangeDirection);
  b.Field("dangerDistance", &AI::dangerDistance);
  b.Field("firstTimeIdle", &AI::firstTimeIdle);
  b.Field("hasJumpInIdleState", &AI::hasJumpInIdleState);
  b.Field("currentTimeInRunaway", &AI::currentTimeInRunaway);
  b.Field("periodTimeInRunaway", &AI::periodTimeInRunaway);
  b.Field("isSafe", &AI::isSafe);
  b.Field("hasTouchEdgeScreen", &AI::hasTouchEdgeScreen);
  b.Field("percentJump", &AI::percentJump);
  b.Field("hasSwitchDirectionAttack", &AI::hasSwitchDirectionAttack);
  b.Field("isUsingSkill", &AI::isUsingSkill);
  b.Field("minX", &AI::minX);
  b.Field("maxX", &AI::maxX);
  b.Field("jumpBackDistance", &AI::jumpBackDistance);
  b.Field("percentUseSKillIfAvailable", &AI::percentUseSKillIfAvailable);
  b.Field("minDangerDistance", &AI::minDangerDistance);
  b.Field("maxDangerDistance", &AI::maxDangerDistance);
  b.Field("skillWaitPlayerIdle", &AI::skillWaitPlayerIdle);
  b.Field("timeAfterSkill", &AI::timeAfterSkill);
  b.Op("ChangeToIdle", &AI::ChangeToIdle);
  b.Op("ChangeToDefend", &AI::ChangeToDefend);
  b.Op("GetDamage", &AI::GetDamage);
  b.Op("AwakeAfterShock", &AI::AwakeAfterShock);
  b.Op("ChangeToIdleAfterSKill", &AI::ChangeToIdleAfterSKill);
  b.Op("ChangeToIdleAfterCombo", &AI::ChangeToIdleAfterCombo);
  b.Op("ChangeToAttack", &AI::ChangeToAttack);
  b.Op("ChangeToSkillAttack", &AI::ChangeToSkillAttack);
  b.Op("ResetRunawayState", &AI::ResetRunawayState);
  b.RoutineNamed("ChangeBehaviour", &AI::ChangeBehaviour);
  b.RoutineNamed("ChangeBehaviourAfterRunaway", &AI::ChangeBehaviourAfterRunaway);
  b.RoutineNamed("SwitchDirectionAttackThread", &AI::SwitchDirectionAttackThread);
  b.RoutineNamed("SwitchDirectionSkillThread", &AI::SwitchDirectionSkillThread);
  b.RoutineNamed("ChangeToIdleAfterSkillThread", &AI::ChangeToIdleAfterSkillThread);
}

namespace {
bool TeamBattle() { return CurrentMatch().TeamBattle(); }
}  // namespace

// ---- lifecycle ----

void AI::Awake() {
  box2D = Ref<BoxCollider2D>(GetComponent<BoxCollider2D>());
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  defendAi = Ref<DefendAI>(GetComponent<DefendAI>());
}

void AI::Start() {
  findTargetScript = Ref<FindTarget>(GetComponent<FindTarget>());
  if (PlayerController* pc = characterController.get()) {
    skills = pc->skillStatus;
    faceRight = pc->GetIntDirection() == 1;
  }
  LoadTuning();
  CheckSkillLists();
}

void AI::LoadTuning() {
  std::string error;
  const char* catalogue = AiInfoContainer::CatalogueFor(TeamBattle());
  std::optional<AiInfoContainer> tuning = AiInfoContainer::Load(catalogue, error);
  if (!tuning) {
    // Nothing handles a broken catalogue in play; the fighter keeps its template values.
    Log::Error("AI of " + gameObject()->name + ": " + error);
    return;
  }
  // The difficulty level is the opponents' alone (a team mate plays as tuned), unless the
  // computer plays both sides under one set of rules.
  const auto* self = GetComponent<PlayerController>();
  const bool opponent = self && self->currentTypeObject == PlayerController::type_object::ENEMY;
  const bool levelled = opponent || EvenSides();
  ApplyTuning(levelled ? ApplyLevel(tuning->aiInfo, AiLevels::Active()) : tuning->aiInfo);
  reactionTime = levelled ? AiLevels::Active().reactionTime : 0;
}

void AI::ApplyTuning(const AIInfo& info) {
  attackViewLength = info.atkViewLength;
  IDLE_COOLDOWN = info.idleCooldown;
  delaySwitchDirectionSkill = info.delaySwitchDirectionSkill;
  delaySwitchDirectionAttack = info.delaySwitchDirectionAttack;
  delayChangeBehaviourAfterRunaway = info.delayChangeBehaviourAfterRunaway;
  maxTimeChangeDirection = info.maxTimeChangeDirection;
  dangerDistance = info.dangerDistance;
  percentJump = info.percentJump;
  minX = info.minX;
  maxX = info.maxX;
  jumpBackDistance = info.jumpbackDistance;
  percentUseSKillIfAvailable = info.percentUseSKillIfAvailable;
  minDangerDistance = info.minDangerDistance;
  maxDangerDistance = info.maxDangerDistance;
  timeAfterSkill = info.timeAfterSkill;
}

void AI::CheckSkillLists() const {
  // A slot without its reach is approached at melee reach and never waits for a still target.
  const std::size_t slots = skills.size();
  if (skillViewsLength.size() < slots || skillWaitPlayerIdle.size() < slots)
    Log::Warn("AI of " + gameObject()->name + ": " + std::to_string(slots) + " skill slots but " +
              std::to_string(skillViewsLength.size()) + " skillViewsLength and " +
              std::to_string(skillWaitPlayerIdle.size()) + " skillWaitPlayerIdle entries");
}

void AI::Update() {
  if (!characterController) return;
  if (!enemy && findTargetScript) {
    enemy = Ref<PlayerController>(findTargetScript->UpdateTargetEnemy());
    if (!enemy) enemy = Ref<PlayerController>(LookAcrossStage());
  }
  faceRight = GetIntDirection() == 1;
  if (current_behaviour != B::DAMAGED) waitsForFighter = false;
  switch (current_behaviour) {
    case B::SIMPLE_ATTACK:
      SimpleAttackStep();
      break;
    case B::SKILL_ATTACK:
      SkillAttackStep();
      break;
    case B::IDLE:
      IdleStep();
      break;
    case B::RUN_AWAY:
      RunAwayStep();
      break;
    case B::DAMAGED:
      // A timed stun, or a hold let go, frees the fighter without waking this up; left
      // waiting, it would stand there for good.
      if (waitsForFighter && FighterStandsFree()) ChangeToIdle();
      break;
    case B::AFTER_SKILL:
    case B::DEFEND:
      break;
  }
}

void AI::OnDisable() { routinesLost = true; }

void AI::OnEnable() {
  if (!routinesLost) return;
  routinesLost = false;
  // Switched on again (the computer taking a fighter back): the decisions its routines were
  // to make are gone, and a behaviour waiting for one would wait for good. The cycle starts
  // over at the idle wait; a hit or a guard still ends as the fighter or the guard says.
  hasSwitchDirectionAttack = false;
  if (current_behaviour == B::DAMAGED || current_behaviour == B::DEFEND) return;
  current_behaviour = B::IDLE;
  firstTimeIdle = true;
  hasJumpInIdleState = false;
}

PlayerController* AI::LookAcrossStage() {
  // The finder's reach may be shorter than the stage: two fighters at opposite ends would
  // otherwise charge for ever. Ahead only, so the finder's turn-arounds still matter.
  FindTarget* finder = findTargetScript.get();
  const float reach = finder->findTargetLength + std::abs(maxX - minX);
  PlayerController* found = finder->CastFirstEnemy(reach);
  if (found) finder->enemyController = Ref<PlayerController>(found);
  return found;
}

// ---- calls from the fighter and from DefendAI ----

void AI::ChangeToIdle() {
  current_behaviour = B::IDLE;
  // A switched-off AI steers nothing: an opponent waiting for the match to start keeps
  // its entrance, and only the behaviour is set for when the AI is switched on.
  if (PlayerController* pc = characterController.get(); pc && enabled()) pc->ChangeToIdle();
  firstTimeIdle = true;
  hasJumpInIdleState = false;
}

void AI::ChangeToDefend() {
  PlayerController* pc = characterController.get();
  if (!enabled() || !pc || !pc->CanDefend()) return;
  viewLength = defendViewLength;
  current_behaviour = B::DEFEND;
  pc->ChangeToDefend();
  firstTimeIdle = true;
  hasJumpInIdleState = false;
  if (DefendAI* guard = defendAi.get()) guard->canDefend = false;
}

void AI::ChangeToIdleAfterCombo() {
  current_behaviour = B::IDLE;
  Charge();
  firstTimeIdle = true;
  hasJumpInIdleState = false;
}

void AI::ChangeToIdleAfterSKill() { StartRoutine(ChangeToIdleAfterSkillThread()); }

void AI::AwakeAfterShock() {
  if (TeamBattle() && !enemy && findTargetScript)
    enemy = Ref<PlayerController>(findTargetScript->UpdateTargetEnemy());
  isUsingSkill = false;
  if (DefendAI* guard = defendAi.get()) guard->ResetCanDefend();
  if (CanUseSkill() && Rand().Value() < 0.8f) {
    ChangeToSkillAttack();
    return;
  }
  if (Rand().Range(1, 3) == 2)
    ChangeToRunAway();
  else
    ChangeToAttack();
}

void AI::GetDamage() {
  StopAllRoutines();
  current_behaviour = B::DAMAGED;
  waitsForFighter = true;
}

// ---- steps shared by the routines ----

void AI::ChangeToAttack() {
  viewLength = attackViewLength;
  current_behaviour = B::SIMPLE_ATTACK;
  hasSwitchDirectionAttack = false;
  hasDogleSkill = false;
  inReachFor = 0;
}

void AI::ChangeToSkillAttack() {
  int smart = SmartChooseSkill();
  int slot = smart != -1 ? smart + 1 : GetRandomSkillIndex();
  if (slot == 0) return;  // nothing ready: only ever asked for when a slot is
  current_behaviour = B::SKILL_ATTACK;
  viewLength = SkillViewLength(slot);
  indexUsingSkill = slot;
  isUsingSkill = false;
}

void AI::ChangeToRunAway() {
  current_behaviour = B::RUN_AWAY;
  ResetRunawayState();
  currentTimeInRunaway = 0;
}

void AI::ResetRunawayState() {
  isSafe = false;
  hasTouchEdgeScreen = false;
  dangerDistance = Rand().Range(minDangerDistance, maxDangerDistance);
}

bool AI::CanUseSkill() const {
  if (!enemy) return false;
  for (std::size_t slot = 1; slot <= skills.size(); ++slot)
    if (IsSlotReady(static_cast<int>(slot))) return true;
  return false;
}

// ---- fighter commands ----

void AI::Charge() {
  if (PlayerController* pc = characterController.get()) pc->Charge();
}

bool AI::FighterStandsFree() const {
  using S = PlayerController::type_state;
  const PlayerController* pc = characterController.get();
  return pc && (pc->currentState == S::IDLE || pc->currentState == S::MOVING) && !pc->isJumping &&
         !pc->unGetDamageWhileLying;
}

void AI::WalkForward() {
  PlayerController* pc = characterController.get();
  if (!pc) return;
  if (faceRight)
    pc->ChangeToMoveRight();
  else
    pc->ChangeToMoveLeft();
}

void AI::WalkAwayFromTarget() {
  PlayerController* pc = characterController.get();
  if (!pc) return;
  if (IsEnemyToRight())
    pc->ChangeToMoveLeft();
  else
    pc->ChangeToMoveRight();
}

}  // namespace sl
