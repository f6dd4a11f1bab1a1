// The timed drill's countdown bar: each showing runs faster than the one before, up to the
// sixth; running out fails the drill, once.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class Image;

class DefendCounter : public Component {
  SL_COMPONENT(DefendCounter, Component)
 public:
  float progress = 1;  // share of the countdown left
  float speed = 0.2f;  // share that runs out per second
  Ref<Image> foreGround;
  int counter = -1;  // showings so far, minus one
  std::vector<float> newSpeeds{0.2f, 0.3f, 0.3f, 0.4f, 0.45f, 0.5f};

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool ranOut_ = false;  // this showing ended by running out, not by the drill
};

}  // namespace sl
