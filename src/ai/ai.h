// The behaviour machine of a computer-steered fighter: every frame it looks ahead, consults
// its target and issues commands through the fighter's public operations; timed routines
// wait and then draw the next behaviour at random. It has no movement, hit or physics of
// its own, and never checks whether the fighter obeyed: a refused command is simply issued
// again on a later frame.
#pragma once
#include <vector>

#include "fighter/ai_base.h"
#include "platform/engine.h"
#include "platform/physics_queries.h"

namespace sl {

class PlayerController;
class BoxCollider2D;
class SkillStatus;
class FindTarget;
class DefendAI;
struct AIInfo;

class AI : public AIBase {
  SL_COMPONENT(AI, AIBase)
 public:
  enum class type_behaviour {
    SIMPLE_ATTACK = 0,
    SKILL_ATTACK = 1,
    AFTER_SKILL = 2,
    IDLE = 3,
    RUN_AWAY = 4,
    DAMAGED = 5,
    DEFEND = 6
  };

  type_behaviour current_behaviour = type_behaviour::SIMPLE_ATTACK;
  Ref<PlayerController> characterController;
  Ref<BoxCollider2D> box2D;
  float viewLength = 1;
  float attackViewLength = 1;
  float defendViewLength = 3;
  float IDLE_COOLDOWN = 1;
  float delaySwitchDirectionAttack = 0.5f;
  float delayChangeBehaviourAfterRunaway = 1;
  float delaySwitchDirectionSkill = 0.5f;
  std::vector<float> skillViewsLength;  // reach of each skill slot, slot n at n - 1
  int indexUsingSkill = 1;              // counted from 1
  bool faceRight = true;
  int currentTimeChangeDirection = 0;
  int maxTimeChangeDirection = 3;
  float dangerDistance = 3;
  bool firstTimeIdle = false;
  bool hasJumpInIdleState = false;
  float currentTimeInRunaway = 0;
  float periodTimeInRunaway = 1;
  bool isSafe = false;
  bool hasTouchEdgeScreen = false;
  float percentJump = 0.8f;  // a jump is made when a draw is greater than this
  bool hasSwitchDirectionAttack = false;
  bool isUsingSkill = false;
  float minX = -8, maxX = 8;
  float jumpBackDistance = 1.5f;
  float percentUseSKillIfAvailable = 0.5f;
  float minDangerDistance = 2, maxDangerDistance = 4;
  std::vector<int> skillWaitPlayerIdle;  // truth values, one per slot
  Ref<PlayerController> enemy;
  Ref<FindTarget> findTargetScript;
  float timeAfterSkill = 0.5f;
  // Seconds a target must stand in melee reach before the combo answers it (the level's).
  float reactionTime = 0;

  // Lifecycle.
  void Awake() override;
  void Start() override;  // the first frame in which it is enabled: tuning and references
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  // With no target in the finder's reach: the first opponent ahead anywhere on the stage.
  PlayerController* LookAcrossStage();

  // Calls from the fighter and from DefendAI.
  void ChangeToIdle();
  void ChangeToDefend();
  void ChangeToIdleAfterCombo() override;
  void ChangeToIdleAfterSKill() override;
  void AwakeAfterShock() override;
  void GetDamage() override;
  void NoteSkillUse() override { isUsingSkill = true; }
  bool AtEdge(float x) const override { return x <= minX || x >= maxX; }

  // Steps shared by the routines.
  void ChangeToAttack();
  void ChangeToSkillAttack();
  void ChangeToRunAway();  // behaviour RUN_AWAY with a fresh run-away state
  void ResetRunawayState();
  bool CanUseSkill() const;

  // Queries.
  std::vector<RaycastHit2D> CastView() const;
  bool IsHitPlayer(const std::vector<RaycastHit2D>& hits) const;
  bool IsPlayerBehind() const;
  bool IsEnemyToRight() const;
  bool HasTouchEdgeScreen() const;
  float CaculateDistanceFromPlayer() const;  // infinite without a target
  int GetIntDirection() const;
  int GetRandomSkillIndex() const;  // a ready slot from 1, or 0 when none is ready
  int SmartChooseSkill() const;     // index from 0 of the longest-reach slot when it suits, or -1
  float GetMaxSkillViewLength() const;
  int GetIndexOfFartestSkill() const;  // -1 without reaches

  // The tuning record's fifteen values the behaviour machine uses.
  void ApplyTuning(const AIInfo& info);

  // Timed routines.
  Routine ChangeBehaviour(float delayTime);
  Routine ChangeBehaviourAfterRunaway();
  Routine SwitchDirectionAttackThread();
  Routine SwitchDirectionSkillThread();
  Routine ChangeToIdleAfterSkillThread();

 private:
  // Per-frame steps of the four behaviours that have one.
  void SimpleAttackStep();
  void SkillAttackStep();
  void IdleStep();
  void RunAwayStep();

  void Charge();
  // On the ground and standing or walking, as after a stun's end: no hit or skill holds it.
  bool FighterStandsFree() const;
  void WalkForward();
  void WalkAwayFromTarget();
  bool IsSlotReady(int slot) const;  // slot from 1
  float SkillViewLength(int slot) const;
  bool SkillWaitsForStillTarget(int slot) const;
  PlayerController* FirstOpponentIn(const std::vector<RaycastHit2D>& hits) const;
  // Some hit is neither the fighter itself nor a fighter of its side.
  bool SeesBeyondOwnSide(const std::vector<RaycastHit2D>& hits) const;
  void LoadTuning();
  void CheckSkillLists() const;

  std::vector<Ref<SkillStatus>> skills;
  bool hasDogleSkill = false;
  float inReachFor = 0;  // seconds the target has stood in reach in this attack run
  // DAMAGED was entered by a hit: it ends when the fighter stands free again.
  bool waitsForFighter = false;
  // Switched off after it ran: the pending routines went with it.
  bool routinesLost = false;
  Ref<DefendAI> defendAi;
};

}  // namespace sl
