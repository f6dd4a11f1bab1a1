// The versus screen, a group of the selection panel that uses the panel's fighter buttons:
// the player's pick, then the opponent's with the "Select" / "Selected" pair, then the
// panel's stage grid and start button. A pick is stored only once its fighter button has
// selected (or bought) the fighter. ArkennSelectTeamBattle stores team picks under keys
// the battle does not read; the menus do not offer it.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class Image;
class Selectable;
class Text;

class ArkennSelectCharController : public Component {
  SL_COMPONENT(ArkennSelectCharController, Component)
 public:
  static Ref<ArkennSelectCharController> instance;

  bool isSelectingPlayer = true;
  int playerIndex = 0, enemyIndex = 0;
  Ref<Selectable> playerBtn, enemyBtn;
  Ref<Text> playerBtnText, enemyBtnText;
  Ref<GameObject> playBtn, stagesPanel;
  Ref<Image> playerIcon, enemyIcon;  // previews of the two picks

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  void SelectCharacter(int index);
  void SelectBtnClick();
  void BackToSelectPlayer();
  void Back();
  void Restart();  // back to the player's pick, as when the screen opens

 private:
  void ClickFighter(int index);
  void ShowStages(bool on);
};

class ArkennSelectTeamBattle : public Component {
  SL_COMPONENT(ArkennSelectTeamBattle, Component)
 public:
  static Ref<ArkennSelectTeamBattle> instance;

  Ref<GameObject> playerBtn, enemyBtn, playBtn, stagesPanel;
  int currentSelectingCharIndex = 1;  // which of "char1Index" .. "char4Index" is written

  void Start() override;
  void SaveSelectingChar(int index);
  void SelectBtnClick() {}
  void Back() {}
};

}  // namespace sl
