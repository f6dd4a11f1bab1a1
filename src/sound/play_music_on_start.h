// Scene wiring for the music: a scene that holds one starts the tune when it opens (as far
// as the player's music setting allows).
#pragma once
#include "platform/object.h"

namespace sl {

class PlayMusicOnStart : public Component {
  SL_COMPONENT(PlayMusicOnStart, Component)

 public:
  void Start() override;
};

}  // namespace sl
