// The defend drills: a row of left and right arrows the player repeats by tapping the
// matching half of the screen (or an arrow key). MoveListController is the timed drill, with
// a countdown and the opponent's attack when it ends; MoveListControllerTotorial is the
// guided drill of the defend lesson, with a hand on the side to tap and no way to fail.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sl {

class ArrowScript;
class HowToDefendPanel;

class MoveListController : public Component {
  SL_COMPONENT(MoveListController, Component)
 public:
  static Ref<MoveListController> instance;

  int numArrow = 4;
  std::vector<Ref<ArrowScript>> arrows;
  int currentStep = 0;
  bool canPress = true;
  Ref<GameObject> bossCounter;  // carries the DefendCounter
  int numSkillOfPlayer = 1;
  std::string skillName = "Skill2";

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void InitMoveList();
  virtual void ProcessWhenFinishMove(bool isSuccess);
  Routine HideMoveList();

  // Running: shown and taking taps; closing: shown for a moment after the end.
  bool running() const { return canPress && gameObject()->activeInHierarchy(); }

 protected:
  // The row's length: numArrow, but never more arrows than there are.
  int RowLength() const;
  // The side tapped this tick: "left", "right", or empty (no tap, or exactly the middle).
  std::string TappedSide() const;
  // The arrow's side was tapped: marks it and moves on; true when the row is done.
  bool Advance(ArrowScript& arrow);
  // Asks the drill's opponent for one melee attack.
  static void OpponentAttacks();
};

class MoveListControllerTotorial : public MoveListController {
  SL_COMPONENT(MoveListControllerTotorial, MoveListController)
 public:
  Ref<HowToDefendPanel> howToDefendPanel;
  float delayTime = 0.5f;  // from a failure to the failure instructions
  Ref<GameObject> lefthadn, righthand;

  void OnEnable() override;
  void Update() override;

  void ShowLeftHand();
  void ShowRightHand();
  void ProcessWhenFinishMove(bool isSuccess) override;
  Routine ShowDefendFailPanel();

 private:
  void PointHand();
};

}  // namespace sl
