// Tyrax's volley of bomblets: his clip throws them one by one from his hand, then slows the
// whole game to `timescale` for `skillCenterTime` real seconds while they hover and home in,
// and plays "Final". Cut short (a stun, a knock-out, a hand-over), the game's speed comes
// back at once.
#pragma once
#include "platform/engine.h"
#include "platform/routine.h"

namespace sl {

class PlayerController;

class NamorrMultiBomb : public Component {
  SL_COMPONENT(NamorrMultiBomb, Component)
 public:
  float skillCenterTime = 0;  // real seconds of the slowed part
  Ref<GameObject> miniBomb;   // template, a MiniBomb
  Ref<GameObject> miniBombTransform;
  float timescale = 1;  // above 0

  void Start() override;
  void Update() override;
  void OnDisable() override;  // taken off the stage mid-volley: full speed again
  void SumonMiniBomb();
  void FinishSkillMultiBomb();

  bool slowing() const { return slowing_; }

 private:
  Routine SlowThenFinal();
  void EndSlow();
  PlayerController* Fighter();
  Ref<PlayerController> playerController;
  RoutineId routine_{};
  bool slowing_ = false;
};

}  // namespace sl
