// The settings panel's switch for the on-screen controls: follow the way the game is played,
// always shown, or hidden. Each click moves to the next choice and saves it.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sl {

class Text;

class TouchControlsSetting : public Component {
  SL_COMPONENT(TouchControlsSetting, Component)
 public:
  Ref<Text> label;
  std::vector<std::string> labels;  // one per choice, in the setting's order

  void Start() override;
  void Click();

 private:
  void ShowLabel();
};

}  // namespace sl
