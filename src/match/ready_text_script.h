// The ready announcement that opens a match; its animation calls StartGame when it has
// played, which switches on the opponents' AI and the player's buttons.
#pragma once
#include "platform/engine.h"

namespace sl {

class ReadyTextScript : public Component {
  SL_COMPONENT(ReadyTextScript, Component)
 public:
  void StartGame();
};

}  // namespace sl
