/*
 * Drives the attack and defend instruction panels, whose OK buttons act according to the state
 * field. For attack, the first OK enables the bar and the marker, and an OK after a miss resets
 * them for another try. For defend, the first OK shows the drill and an OK after a failure only
 * closes the panel. Code that shows a panel again must set its state, since OK itself never
 * changes it; the static instances are filled in Awake.
 */
#include "tutorial/how_to_panels.h"

#include "platform/scene.h"
#include "platform/ui/text.h"
#include "tutorial/ki_bar.h"
#include "tutorial/lesson_input.h"
#include "tutorial/move_list.h"
#include "tutorial/moving_part.h"
#include "tutorial/tutorial_controller.h"

namespace sl {

Ref<HowToAttackPanel> HowToAttackPanel::instance;
Ref<HowToDefendPanel> HowToDefendPanel::instance;

namespace {

constexpr int kMenuScene = 0;

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

SL_DEFINE_COMPONENT(HowToAttackPanel) {
  using P = HowToAttackPanel;
  b.Field("state", &P::state);
  b.Field("kibarTraining", &P::kibarTraining);
  b.Field("movingPartTraining", &P::movingPartTraining);
  b.Field("infoTxt", &P::infoTxt);
  b.Field("txtMiss", &P::txtMiss);
  b.Field("dumbKibar", &P::dumbKibar);
  b.Field("arrow", &P::arrow);
  b.Op("OKBtnClick", &P::OKBtnClick);
  b.Op("SetTextToAtkMiss", &P::SetTextToAtkMiss);
}

SL_DEFINE_COMPONENT(HowToDefendPanel) {
  using P = HowToDefendPanel;
  b.Field("state", &P::state);
  b.Field("infoTxt", &P::infoTxt);
  b.Field("txtMiss", &P::txtMiss);
  b.Field("dumbDefendBar", &P::dumbDefendBar);
  b.Field("moveListController", &P::moveListController);
  b.Op("OKBtnClick", &P::OKBtnClick);
  b.Op("SetTextToDefendFail", &P::SetTextToDefendFail);
  b.Op("Next", &P::Next);
  b.Op("FinishTutorial", &P::FinishTutorial);
  b.Op("PlayAgain", &P::PlayAgain);
}

// At creation, not on the first frame: an OK pressed in the very frame the panel first
// shows, before its first frame, must not have a later first frame undo a miss's state.
void HowToAttackPanel::Awake() {
  instance = Ref<HowToAttackPanel>(this);
  state = STATE_START_ATTACK;
}

void HowToAttackPanel::OKBtnClick() {
  LessonClickSound();
  switch (state) {
    case STATE_START_ATTACK:
      gameObject()->SetActive(false);
      if (KibarTraining* bar = kibarTraining.get()) bar->SetEnabled(true);
      if (MovingPartTraining* marker = movingPartTraining.get()) marker->SetEnabled(true);
      Show(dumbKibar, false);
      Show(arrow, false);
      break;
    case STATE_ATTACK_MISS:
      gameObject()->SetActive(false);
      if (KibarTraining* bar = kibarTraining.get()) {
        // Target and marker are moved before taps are accepted again; TapInTutorial cleared
        // canClick, and ResetKiBar does not set it back.
        bar->ResetKiBar();
        bar->canClick = true;
      }
      // Stop() froze the marker; a new try needs it sliding again.
      if (MovingPartTraining* marker = movingPartTraining.get()) marker->Restart();
      break;
    default:
      break;
  }
}

// Changes the text only, unlike the defend panel's counterpart: KibarTraining::ShowHowToAtkPanel
// sets the state itself after activating the panel.
void HowToAttackPanel::SetTextToAtkMiss() {
  if (Text* t = infoTxt.get()) t->SetText(txtMiss);
}

void HowToDefendPanel::Awake() {
  instance = Ref<HowToDefendPanel>(this);
  state = STATE_START_DEFEND;
}

void HowToDefendPanel::OKBtnClick() {
  LessonClickSound();
  switch (state) {
    case STATE_DEFEND_FAIL:
      gameObject()->SetActive(false);
      break;
    case STATE_START_DEFEND:
      gameObject()->SetActive(false);
      Show(dumbDefendBar, false);
      if (MoveListControllerTotorial* drill = moveListController.get())
        drill->gameObject()->SetActive(true);
      break;
    default:
      break;
  }
}

// Sets the state along with the text, so the next OK takes the failure branch instead of starting
// the drill.
void HowToDefendPanel::SetTextToDefendFail() {
  if (Text* t = infoTxt.get()) t->SetText(txtMiss);
  state = STATE_DEFEND_FAIL;
}

void HowToDefendPanel::Next() {
  if (TutorialController* c = TutorialController::instance.get()) c->ShowDefendTutorial();
}

void HowToDefendPanel::FinishTutorial() {
  LessonClickSound();
  LoadScene(kMenuScene);
}

void HowToDefendPanel::PlayAgain() {
  LessonClickSound();
  // Reloads the scene this panel belongs to, which need not be the active one; without an owning
  // scene the active one is used.
  const Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
  LoadScene(scene ? scene->buildIndex() : Engine::Current().activeScene().buildIndex());
}

}  // namespace sl
