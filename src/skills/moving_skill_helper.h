// The slow-motion run: the world slows while the fighter runs and animates at full pace,
// slows its run once an enemy is in reach, and strikes; then normal time returns. A run cut
// short (the fighter stunned out of its skill, or gone) gives normal time back at once.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics_queries.h"

namespace sl {

class PlayerController;

class MovingSkillHelper : public Component {
  SL_COMPONENT(MovingSkillHelper, Component)
 public:
  std::string movingState;
  std::string finishState;
  bool isMoving = false;
  float attackDamage = 0;
  float attackLength = 1;
  float moveSpeed = 0;  // units per second of real time
  float maxMoveSpeed = 0;
  float slowMoveSpeed = 0;
  Ref<PlayerController> playerController;
  float currentTimeRunning = 0;  // real seconds
  float maxTimeRunning = 1;      // real seconds
  float timeScaleSlow = 0.2f;    // above 0

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void StartMoveSkill();
  void ChangeToRun();
  void StopMoveSkill();
  void CastSkillAttack(int type);  // 1 strong, anything else light
  void SetUnshockable();
  void SetSockable();

  bool holdsSlowTime() const { return holdsSlowTime_; }

 private:
  PlayerController* Fighter();
  void Run(PlayerController& fighter);
  void EndSlowTime();
  void PlayOnFighter(const std::string& state);
  std::vector<RaycastHit2D> hits;
  bool holdsSlowTime_ = false;  // from StartMoveSkill until the strike or an interruption
};

}  // namespace sl
