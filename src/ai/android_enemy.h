// The machine opponent: it does not walk (its own per-frame step replaces the fighter's) but
// watches to its left with a ray, and another side's skill piece on that ray may make it
// block: its "Defend" clip raises the barrier and the protection for the clip's length, then
// the block rests 16.5 seconds. "GetDamage" messages never hurt it; fighter hits do.
#pragma once
#include <vector>

#include "fighter/player_controller.h"
#include "platform/physics_queries.h"

namespace sl {

class AndroidEnemy : public EnemyControler {
  SL_COMPONENT(AndroidEnemy, EnemyControler)
 public:
  float percentUseSpecial = 0;  // chance that a seen skill is blocked
  Ref<GameObject> rayOrigion;   // where the watch ray starts (its own place when unset)
  float rayLength = 1;
  bool canDefend = true;   // the block is ready
  Ref<GameObject> barier;  // the barrier the "Defend" clip shows (a child, AndroidBarier)

  void Update() override;
  void LateUpdate() override;
  void GetDamage(float) override {}

  void Defend();
  // The "Defend" clip's: the barrier up at its start, down at its end.
  void ShowBarier();
  void HideBarier();
  const std::vector<RaycastHit2D>& Hits() const { return hits; }

 private:
  bool IsHostile(const GameObject& piece) const;
  void SetCanDefend(float dt);
  void DropShieldIfClipLeft();

  std::vector<RaycastHit2D> hits;
  // Seconds of the rest after a block still to run; the rest runs in the per-frame step, so
  // the hits that stop the fighter's routines cannot leave the block off for good.
  float restLeft_ = 0;
  bool resting_ = false;
};

}  // namespace sl
