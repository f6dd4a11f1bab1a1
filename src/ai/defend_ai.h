// Makes a computer-steered fighter guard: once armed by a chance roll at a wake-up, it
// watches ahead for an opposing fighter in its skill or an opposing skill object, puts the
// AI into its guard, and a fixed time later returns the AI to idle.
#pragma once
#include <vector>

#include "fighter/ai_base.h"
#include "platform/engine.h"
#include "platform/physics_queries.h"

namespace sl {

class AI;

class DefendAI : public GuardAIBase {
  SL_COMPONENT(DefendAI, GuardAIBase)
 public:
  float percentDefend = 0.5f;
  float defendLength = 3;
  float timeDefend = 1;
  bool canDefend = false;  // armed: watch for threats every frame
  float reactionTime = 0;  // seconds a threat is watched before the guard goes up (the level's)
  Ref<AI> ai;

  void Start() override;
  void Update() override;

  std::vector<RaycastHit2D> CastView() const;
  void ChangeToDefend();
  Routine ReturnIdleAfterDefend();
  // The arming roll: armed when a draw is below percentDefend.
  void ResetCanDefend();
  // Whether a ray hit is an opposing fighter in its skill or an opposing skill object.
  bool IsThreat(const RaycastHit2D& hit) const;

 private:
  std::vector<RaycastHit2D> hits;
  bool firstTimeCallThread = true;  // the next unarmed frame starts the return routine
  float threatFor = 0;              // seconds a threat has been in the ray
};

}  // namespace sl
