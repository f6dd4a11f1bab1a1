// The opponent's behaviour machine. Its data and the calls the fighter makes into it; the
// behaviours themselves come with the AI work.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class PlayerController;
class BoxCollider2D;
class SkillStatus;
class FindTarget;
class DefendAI;

class AI : public Component {
  SL_COMPONENT(AI, Component)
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
  std::vector<float> skillViewsLength;
  int indexUsingSkill = 1;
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
  float percentJump = 0.8f;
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

  void Awake() override;

  // Calls the fighter makes when its state changes.
  virtual void GetDamage();
  virtual void AwakeAfterShock();
  virtual void ChangeToIdleAfterSKill();
  virtual void ChangeToIdleAfterCombo();

 private:
  std::vector<Ref<SkillStatus>> skills;
  bool hasDogleSkill = false;
  Ref<DefendAI> defendAi;
};

}  // namespace sl
