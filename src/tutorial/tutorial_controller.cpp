/*
 * Shows the tutorial's panels step by step. Start publishes the instance and begins the wait for
 * the attack instructions; the later steps wait for a call from outside, and nothing here checks
 * their order. A reference that is not set is skipped.
 */
#include "tutorial/tutorial_controller.h"

namespace sl {

Ref<TutorialController> TutorialController::instance;

SL_DEFINE_COMPONENT(TutorialController) {
  b.Field("howToAtkPanel", &TutorialController::howToAtkPanel);
  b.Field("nextPanel", &TutorialController::nextPanel);
  b.Field("howToDefendPanel", &TutorialController::howToDefendPanel);
  b.Field("finishTutorialPanel", &TutorialController::finishTutorialPanel);
  b.Field("finishDelay", &TutorialController::finishDelay);
  b.Field("dumbMoveListBar", &TutorialController::dumbMoveListBar);
  b.Field("delayToShowAtkTutorial", &TutorialController::delayToShowAtkTutorial);
  b.Op("ShowNextPanel", &TutorialController::ShowNextPanel);
  b.Op("ShowDefendTutorial", &TutorialController::ShowDefendTutorial);
  b.Op("ShowFinishPanel", &TutorialController::ShowFinishPanel);
}

namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void TutorialController::Start() {
  // The instance is empty until Start has run, so callers test it first, as the guided drill does.
  instance = Ref<TutorialController>(this);
  StartRoutine(ShowAtkTutorialLater());
}

Routine TutorialController::ShowAtkTutorialLater() {
  co_await Wait(delayToShowAtkTutorial);
  Show(howToAtkPanel, true);
}

void TutorialController::ShowNextPanel() { Show(nextPanel, true); }

void TutorialController::ShowDefendTutorial() {
  Show(nextPanel, false);
  Show(howToDefendPanel, true);
  Show(dumbMoveListBar, true);
}

// Returns at once. The wait is a routine of this component, not of the caller, which may hide its
// own object meanwhile, as the guided drill does.
void TutorialController::ShowFinishPanel() { StartRoutine(ShowFinishPanelLater()); }

Routine TutorialController::ShowFinishPanelLater() {
  co_await Wait(finishDelay);
  Show(finishTutorialPanel, true);
}

}  // namespace sl
