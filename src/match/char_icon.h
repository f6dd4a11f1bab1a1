// Portraits outside the selection panel: the battle HUD's two fighters, set by the
// spawner, and a picture chosen by the store key "currentPlayer".
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sl {

class Image;

class CharIconControler : public Component {
  SL_COMPONENT(CharIconControler, Component)
 public:
  static Ref<CharIconControler> instance;

  std::vector<std::string> charIcons;  // portrait of each character index
  Ref<Image> playerIcon, enemyIcon;

  void Awake() override;
  // An index outside charIcons leaves the picture as it is.
  void SetIconForPlayer(int index);
  void SetIconForEnemy(int index);
};

class CharIcon : public Component {
  SL_COMPONENT(CharIcon, Component)
 public:
  std::vector<std::string> charSprites;
  Ref<Image> img;

  void Update() override;  // a stored index outside charSprites leaves the picture alone
};

}  // namespace sl
