// The line that tells the player, once per run, that progress is not reaching the save file
// (it cannot be written or read right now); the store keeps trying meanwhile.
#pragma once
#include "platform/engine.h"

namespace sl {

class Text;

class SaveWarning : public Component {
  SL_COMPONENT(SaveWarning, Component)
 public:
  Ref<GameObject> line;    // shown while the warning stands; hidden at first
  float afterSeconds = 2;  // unscaled: a fault must last this long (a short lock is no news)
  float showSeconds = 6;   // unscaled

  void Start() override;
  void Update() override;
  bool showing() const { return shownFor_ >= 0; }

 private:
  float faultFor_ = 0;
  float shownFor_ = -1;
};

}  // namespace sl
