// The fighters' sound effects. The sound work synthesizes and plays the clips.
#pragma once
#include "platform/engine.h"

namespace sl {

class MaregalSoundManager : public Component {
  SL_COMPONENT(MaregalSoundManager, Component)
 public:
  static Ref<MaregalSoundManager> Instance;
  int normalHits = 0;

  void Awake() override;
  virtual void MakeNormalHitSound();
};

}  // namespace sl
