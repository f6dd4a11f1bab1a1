// Brennic's lotus drop: he teleports onto the enemy ahead, kicks it up, hangs above it with
// both held still, then plunges to the ground; a crater opens, the enemy is slammed down in
// front of him and he springs back out of the hole.
#pragma once
#include <string>

#include "platform/engine.h"
#include "platform/vec.h"
#include "skills/skill_hold.h"

namespace sl {

class PlayerController;
class UtilSkillHelper;

class BrennicLienHoa : public Component {
  SL_COMPONENT(BrennicLienHoa, Component)
 public:
  std::string tempAnimationName;    // the hang
  std::string finishAnimationName;  // the plunge
  std::string jumpOutName;
  float maxTeleportRange = 3;
  float atkLength = 1;
  float firstKickForce = 0;
  float firstKickDamage = 0;
  float finishDamage = 0;
  float delayToFinish = 0.3f;
  float delayToChangeToNormalLayer = 0;
  float fallingDownSpeed = 10;
  bool isFallingDown = false;
  float minPosY = 0;  // where the plunge stops: the standing height on the ground
  float jumpOutXForce = 0, jumpOutYForce = 0;
  Ref<GameObject> groundEffect;
  Ref<GameObject> groundEffectTransform;

  void Start() override;
  void Update() override;
  void OnDisable() override;  // taken off the stage mid-hold: let go

  void Teleport();
  void CastFirstKick();
  void ChangeToFinishAnimation();
  Routine TeleportBackThread();
  Routine ChangeToNormalLayerThread();
  Routine FinishThread();

 private:
  PlayerController* Fighter();
  void TeleportFinish();
  void GenGroundEffect();
  void GenEnemy();
  void JumpOut();

  Ref<PlayerController> playerController;
  Ref<PlayerController> enemy;
  Vec2 teleportTargetPoin{};
  Ref<UtilSkillHelper> skillHelper;
  SkillHold hold_;
};

}  // namespace sl
