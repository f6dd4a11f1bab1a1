// The pause panel's line that names how hard the computer plays this match ("COMPUTER:
// EASY"): the level the opponents really apply, read each time the panel opens, so a level
// raised in survival or a stored value outside the range shows as it plays.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class Text;

class ComputerLevelLabel : public Component {
  SL_COMPONENT(ComputerLevelLabel, Component)
 public:
  Ref<Text> label;
  std::string prefix = "COMPUTER: ";

  void OnEnable() override;
  void Show();
};

}  // namespace sl
