// The tutorial's running order: the attack instructions a moment after the start, the panel
// between the lessons, the defend instructions with a still arrow bar, and the closing panel.
#pragma once
#include "platform/engine.h"

namespace sl {

class TutorialController : public Component {
  SL_COMPONENT(TutorialController, Component)
 public:
  static Ref<TutorialController> instance;

  Ref<GameObject> howToAtkPanel;
  Ref<GameObject> nextPanel;
  Ref<GameObject> howToDefendPanel;
  Ref<GameObject> finishTutorialPanel;
  float finishDelay = 1;
  Ref<GameObject> dumbMoveListBar;
  float delayToShowAtkTutorial = 1;

  void Start() override;

  void ShowNextPanel();
  void ShowDefendTutorial();
  void ShowFinishPanel();

 private:
  Routine ShowAtkTutorialLater();
  Routine ShowFinishPanelLater();
};

}  // namespace sl
