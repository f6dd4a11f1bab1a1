// A fighter's skill questions and switches: the hostile fighter straight ahead, every hostile
// fighter ahead, where a teleport lands; protections and the body's freeze for the length of
// a skill's vulnerable part.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class PlayerController;

class UtilSkillHelper : public Component {
  SL_COMPONENT(UtilSkillHelper, Component)
 public:
  void Start() override;

  // Along the fighter's view ray; a friend on it neither counts nor blocks.
  PlayerController* CastFirstEnemy(float viewLength);
  // Once per collider crossed; empty when nobody hostile is ahead.
  std::vector<Ref<PlayerController>> CastAllEnemy(float viewLength);
  // On the first hostile fighter's x at the fighter's own height; else maxRange ahead,
  // kept on the stage.
  Vec2 CastToGetTeleportPoint(float maxRange);

  void ChangeToUnshockable();
  void ChangeToNormal();
  void SetDefend();
  void UnDefend();
  // The freeze lasts at most as long as the skill (or clip) that asked for it.
  void ChangeToStaticBody();
  void ChangeToDynamicBody();

 private:
  PlayerController* Fighter();
  Ref<PlayerController> characterController;
};

}  // namespace sl
