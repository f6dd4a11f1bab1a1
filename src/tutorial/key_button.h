// A key that works a shown button: Enter on the lessons' OK and next buttons, for players
// on a keyboard. Held back while the game is paused or the help pages are open.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class KeyButton : public Component {
  SL_COMPONENT(KeyButton, Component)
 public:
  std::string key = "Return";

  void Update() override;
};

}  // namespace sl
