// The Ki bar: a marker sliding over a bar with a target zone on it, and the overlap test of
// the two. KibarTraining is the attack lesson's bar: it judges a tap as hit or miss and
// hands on to the instructions or to the next lesson.
#pragma once
#include "platform/collider2d.h"
#include "platform/engine.h"

namespace sl {

class HowToAttackPanel;

class KiBar : public Component {
  SL_COMPONENT(KiBar, Component)
 public:
  static Ref<KiBar> instance;

  Ref<GameObject> movingPart;         // carries a MovingPart and a box
  Ref<GameObject> targetPart;         // carries a box
  Ref<GameObject> topLeft, topRight;  // the x range the target is placed in
  Ref<GameObject> startPosition;      // where the marker starts
  Bounds2 movingPartBound, targetBound;
  bool canClick = false;
  float startDelay = 1;
  Ref<GameObject> readyText;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Places the target at random in its range and the marker at its start.
  void ResetKiBar();
  void Tap() { canClick = false; }

 protected:
  // Ready announcement, then the bar is armed and the marker slides.
  Routine ReadyRoutine();
  // A tap this tick, on the lower four fifths of the screen or by key, while armed and
  // playing.
  bool TappedThisTick() const;
  bool CheckCollision();
};

class KibarTraining : public KiBar {
  SL_COMPONENT(KibarTraining, KiBar)
 public:
  static Ref<KibarTraining> instance;

  Ref<HowToAttackPanel> howtoAtkPanel;
  float delayTime = 1;                  // from a miss to the miss instructions
  float delayToShowDefendTutorial = 1;  // from a hit to the panel between the lessons

  void Start() override;
  void Update() override;

  void TapInTutorial();
  Routine ShowHowToAtkPanel();

 private:
  Routine ShowNextPanelLater();
};

}  // namespace sl
