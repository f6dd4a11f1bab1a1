/*
 * Takes the Ki bar from arming to verdict: a start routine arms it, Update polls for a tap, and an
 * overlap test of two boxes judges it. A plain KiBar only disarms on a tap; KibarTraining replaces
 * Start and Update, shows a verdict and starts a delayed routine that brings up the next panel.
 * canClick is the gate between these steps: it opens when the ready routine ends and closes on a
 * tap, so a second tap gets no second verdict.
 */
#include "tutorial/ki_bar.h"

#include "fighter/result_text.h"
#include "platform/input.h"
#include "platform/log.h"
#include "tutorial/how_to_panels.h"
#include "tutorial/lesson_input.h"
#include "tutorial/moving_part.h"
#include "tutorial/tutorial_controller.h"

namespace sl {

Ref<KiBar> KiBar::instance;
Ref<KibarTraining> KibarTraining::instance;

SL_DEFINE_COMPONENT(KiBar) {
  b.Field("movingPart", &KiBar::movingPart);
  b.Field("targetPart", &KiBar::targetPart);
  b.Field("topLeft", &KiBar::topLeft);
  b.Field("topRight", &KiBar::topRight);
  b.Field("startPosition", &KiBar::startPosition);
  b.Field("canClick", &KiBar::canClick);
  b.Field("startDelay", &KiBar::startDelay);
  b.Field("readyText", &KiBar::readyText);
  b.Op("ResetKiBar", &KiBar::ResetKiBar);
  b.Op("Tap", &KiBar::Tap);
}

SL_DEFINE_COMPONENT(KibarTraining) {
  b.Field("howtoAtkPanel", &KibarTraining::howtoAtkPanel);
  b.Field("delayTime", &KibarTraining::delayTime);
  b.Field("delayToShowDefendTutorial", &KibarTraining::delayToShowDefendTutorial);
  b.Op("TapInTutorial", &KibarTraining::TapInTutorial);
  b.RoutineNamed("ShowHowToAtkPanel", &KibarTraining::ShowHowToAtkPanel);
}

namespace {

Bounds2 BoxOf(const GameObject* o) {
  const Collider2D* box = o ? o->GetComponent<Collider2D>() : nullptr;
  return box ? box->bounds() : Bounds2{};
}

}  // namespace

void KiBar::Awake() { instance = Ref<KiBar>(this); }

void KiBar::Start() { StartRoutine(ReadyRoutine()); }

// With the default startDelay of 1 the bar takes taps 1.1 seconds after Start: 0.1 before the
// ready object shows, then 1 more.
Routine KiBar::ReadyRoutine() {
  co_await Wait(0.1);
  if (GameObject* ready = readyText.get()) ready->SetActive(true);
  co_await Wait(startDelay);
  canClick = true;
  if (GameObject* marker = movingPart.get())
    if (MovingPart* part = marker->GetComponent<MovingPart>()) part->SetEnabled(true);
}

bool KiBar::TappedThisTick() const {
  if (!canClick || !LessonPlaying()) return false;
  if (TapKeyThisTick()) return true;
  // The limit is in whole pixels: on a screen 720 high it is 4 * 720 / 5 = 576, so a press at y
  // 575 counts and one at 576 does not. A key has returned above and has no such limit.
  const std::optional<IVec2> at = FreeTapThisTick();
  // The top fifth of the screen is left to the HUD.
  return at && at->y < (4 * CurrentInput().screenHeight()) / 5;
}

void KiBar::Update() {
  if (TappedThisTick()) Tap();
}

// Compares x only, so the boxes' heights play no part. A marker from 1 to 2 misses a target from 2
// to 4, as 2 > 2 is false; from 1.5 to 2.5 it hits.
bool KiBar::CheckCollision() {
  movingPartBound = BoxOf(movingPart.get());
  targetBound = BoxOf(targetPart.get());
  // Strict both ways: edges that only touch are a miss.
  return movingPartBound.max.x > targetBound.min.x && movingPartBound.min.x < targetBound.max.x;
}

void KiBar::ResetKiBar() {
  if (GameObject* target = targetPart.get(); target && topLeft && topRight) {
    Vec3 p = target->transform.position();
    p.x = Rand().Range(topLeft->transform.position().x, topRight->transform.position().x);
    p.z = -1;
    target->transform.SetPosition(p);
  }
  if (GameObject* marker = movingPart.get(); marker && startPosition)
    marker->transform.SetPosition(startPosition->transform.position());
}

void KibarTraining::Start() {
  // Awake is inherited, so KiBar::instance already points at this bar; this separate static is set
  // only here.
  instance = Ref<KibarTraining>(this);
  StartRoutine(ReadyRoutine());
}

void KibarTraining::Update() {
  if (TappedThisTick()) TapInTutorial();
}

void KibarTraining::TapInTutorial() {
  canClick = false;
  if (GameObject* marker = movingPart.get()) marker->SendMessage("Stop");
  ResultTextControler* verdict = ResultTextControler::instance.get();
  if (CheckCollision()) {
    Log::Debug("GOod");
    if (verdict) verdict->ShowInfoText(TypeText::TYPE_ATTACK);
    LessonAttackSound();
    StartRoutine(ShowNextPanelLater());
  } else {
    Log::Debug("Try again");
    if (verdict) verdict->ShowInfoText(TypeText::TYPE_MISS);
    LessonMissSound();
    // Started by name: the string must match the one given to RoutineNamed above.
    StartRoutine("ShowHowToAtkPanel");
  }
}

Routine KibarTraining::ShowNextPanelLater() {
  co_await Wait(delayToShowDefendTutorial);
  if (TutorialController* c = TutorialController::instance.get()) c->ShowNextPanel();
}

Routine KibarTraining::ShowHowToAtkPanel() {
  co_await Wait(delayTime);
  HowToAttackPanel* panel = howtoAtkPanel.get();
  if (!panel) co_return;
  panel->SetTextToAtkMiss();
  panel->gameObject()->SetActive(true);
  panel->state = HowToAttackPanel::STATE_ATTACK_MISS;
}

}  // namespace sl
