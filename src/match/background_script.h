// Picks the stage (the stored one, or a random one), shows it centred on x = 0, publishes
// its extent and moves the two boundary boxes to its edges.
#pragma once
#include <vector>

#include "platform/engine.h"

namespace sl {

class BackgroundScript : public Component {
  SL_COMPONENT(BackgroundScript, Component)
 public:
  std::vector<Ref<GameObject>> backgrounds;  // stage templates; stage key n is entry n - 1
  float deltaX = 0;  // how far the extent reaches beyond the picture's edges
  float minBgX = 0, maxBgX = 0;
  Ref<GameObject> boxLeft, boxRight;
  int currentIndex = -1;              // the entry shown
  Ref<GameObject> currentBackground;  // its copy in the scene

  static Ref<BackgroundScript> instance;

  void Start() override;

 private:
  int ChooseBackground() const;
};

}  // namespace sl
