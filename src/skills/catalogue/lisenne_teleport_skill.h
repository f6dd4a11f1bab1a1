// Tesval's blink strike: she vanishes and reappears just short of the first opponent ahead
// (full reach when nobody is there, never past the stage), at a fixed height, held there
// while her clip strikes through the hit box she carries; released, she falls and lands.
#pragma once
#include "platform/engine.h"
#include "platform/routine.h"

namespace sl {

class PlayerController;
class SkillBoxHelper;

class LisenneTeleportSkill : public Component {
  SL_COMPONENT(LisenneTeleportSkill, Component)
 public:
  Ref<PlayerController> playerController;  // found on the object when left empty
  float maxTeleportPoint = 0;              // reach of the search and of the flight
  float deltaXBeforeEnemy = 0;             // how far short she stops
  float teleportPointY = 0;                // the world y she arrives at
  float delayToFinish = 0;
  // The hit box she carries (a child object): her clip's CastStrongSkillAtk is its strike.
  Ref<SkillBoxHelper> skillBox;

  void Start() override;
  void Teleport();
  void FinishThread();
  void ChangeToStaticBody();
  void ChangeToDynamicBody();
  void CastStrongSkillAtk();
  Vec2 CastToGetTeleportPoint();

  Vec2 teleportTargetPoin() const { return teleportTargetPoin_; }

 private:
  Routine FinishAfterDelay();
  PlayerController* Fighter();
  Vec2 teleportTargetPoin_{};
};

}  // namespace sl
