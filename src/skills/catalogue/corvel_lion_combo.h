// Corvel's lion combo: he teleports onto the enemy ahead and kicks it straight up, then hangs
// above it, both held still, for a flurry of kicks that end in one that throws it away. The
// same component gives his sword strikes (light or strong) to any clip.
#pragma once
#include "platform/engine.h"
#include "platform/vec.h"
#include "skills/skill_hold.h"

namespace sl {

class PlayerController;

class CorvelLionCombo : public Component {
  SL_COMPONENT(CorvelLionCombo, Component)
 public:
  Ref<PlayerController> playerController;
  Vec2 teleportTargetPoin{};
  float maxTeleportPoint = 3;
  Ref<GameObject> rayCastOrigional;
  float kickLength = 1;
  float firstKickForce = 0;
  float finishXForce = 0, finishYForce = 0;
  Ref<PlayerController> enemy;
  float kickDamage = 0;
  float delayToFinish = 0.3f;
  float deltaY = 0;

  void Start() override;
  void Update() override;
  void OnDisable() override;  // taken off the stage mid-hold: let go

  void FirstKick();
  void CastFirstKick();
  void CastLionKick(int type);  // 0 an in-between kick, 1 the last
  void CastStrongSKillAtk(int isStrong);
  void CastToGetTeleportPoint();
  Routine FinishThread();
  Routine TeleportBackThread();

 private:
  PlayerController* Fighter();
  PlayerController* FirstHostileAhead();
  void PlayOnFighter(const char* state);
  SkillHold hold_;
};

}  // namespace sl
