// Lets a player-side fighter dodge an opponent's skill at random: a ray along +x watches for
// enemy skill objects, and a detection rolls for the dodge clip at most once per cooldown.
// The dodge plays over the state machine; the fighter's state is left as it is, so it never
// cuts an attack, a skill or a teleport, whose clips end those states. On an opponent's
// fighter the detector stays idle.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics_queries.h"

namespace sl {

class PlayerDefendDetector : public Component {
  SL_COMPONENT(PlayerDefendDetector, Component)
 public:
  std::string defendSkillName;        // the dodge clip
  float teleportDefendDelayTime = 0;  // from the dodge's end to the return to "Idle"
  float rayLength = 1;
  std::vector<RaycastHit2D> hits;  // of the last watch ray cast (none while on cooldown)
  Ref<GameObject> rayOrigion;      // where the watch ray starts (this object when unset)
  bool hasTouch = false;           // a roll is on cooldown
  float percentUseSpecial = 0;     // chance that a detection dodges
  float delayBetweenCastTime = 3;

  void Update() override;
  // Called by the dodge clip: skill objects looking for "Player" no longer touch it.
  void ChangeTag();
  Routine ReturnIdleAfterTeleport();

  // Whether a watch-ray hit is an opponent's skill.
  static bool IsEnemySkill(const GameObject& obj);

 private:
  Routine ClearTouchLater();
  GameObject* Fighter() const;
  void Play(const std::string& state) const;
};

}  // namespace sl
