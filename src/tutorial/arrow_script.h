// One arrow of a drill's row: points left or right, and shows whether it was repeated
// correctly or wrongly.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sl {

class Image;

class ArrowScript : public Component {
  SL_COMPONENT(ArrowScript, Component)
 public:
  // 0 arrow left, 1 arrow right, 2 repeated correctly, 3 repeated wrongly.
  std::vector<std::string> sprites;
  Ref<Image> currentSprite;
  std::string currentDirection = "left";

  void Awake() override;

  void SetSPrite(const std::string& direction);
  void SetSpriteWhenPress(bool isCorrect);

 private:
  void ShowSprite(std::size_t index);
};

}  // namespace sl
