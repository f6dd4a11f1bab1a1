// The two lessons' instruction panels. Each OK button's effect depends on the panel's state:
// the first OK starts the lesson, an OK after a miss or a failed drill lets the player try
// again. The defend panel also carries the buttons between the lessons and on the closing
// panel.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sl {

class Text;
class KibarTraining;
class MovingPartTraining;
class MoveListControllerTotorial;

class HowToAttackPanel : public Component {
  SL_COMPONENT(HowToAttackPanel, Component)
 public:
  static constexpr int STATE_START_ATTACK = 1, STATE_ATTACK_TARGET = 2, STATE_ATTACK_MISS = 3;
  static Ref<HowToAttackPanel> instance;

  int state = STATE_START_ATTACK;
  Ref<KibarTraining> kibarTraining;
  Ref<MovingPartTraining> movingPartTraining;
  Ref<Text> infoTxt;
  std::string txtMiss;
  Ref<GameObject> dumbKibar, arrow;

  void Awake() override;

  void OKBtnClick();
  void SetTextToAtkMiss();
};

class HowToDefendPanel : public Component {
  SL_COMPONENT(HowToDefendPanel, Component)
 public:
  static constexpr int STATE_START_DEFEND = 1, STATE_DEFEND_OK = 2, STATE_DEFEND_FAIL = 3;
  static Ref<HowToDefendPanel> instance;

  int state = STATE_START_DEFEND;
  Ref<Text> infoTxt;
  std::string txtMiss;
  Ref<GameObject> dumbDefendBar;
  Ref<MoveListControllerTotorial> moveListController;

  void Awake() override;

  void OKBtnClick();
  void SetTextToDefendFail();
  void Next();
  void FinishTutorial();
  void PlayAgain();
};

}  // namespace sl
