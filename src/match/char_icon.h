// Portraits outside the selection panel: the battle HUD's two fighters (portrait and name),
// set by the spawner, and a picture chosen by the store key "currentPlayer".
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sl {

class Image;
class Text;

class CharIconControler : public Component {
  SL_COMPONENT(CharIconControler, Component)
 public:
  static Ref<CharIconControler> instance;

  std::vector<std::string> charIcons;  // portrait of each character index
  std::vector<std::string> charNames;  // name of each character index (may be left out)
  Ref<Image> playerIcon, enemyIcon;
  Ref<Text> playerName, enemyName;

  void Awake() override;
  // An index outside charIcons (charNames) leaves the picture (name) as it is.
  void SetIconForPlayer(int index);
  void SetIconForEnemy(int index);
  // A team's bar: "LEAD + MATE" on that side's name.
  void NameTeam(int lead, int mate, bool playerSide);
};

class CharIcon : public Component {
  SL_COMPONENT(CharIcon, Component)
 public:
  std::vector<std::string> charSprites;
  Ref<Image> img;

  void Update() override;  // a stored index outside charSprites leaves the picture alone
};

}  // namespace sl
