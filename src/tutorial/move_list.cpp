/*
 * Runs the arrow drills: enabling the object rolls a new row, Update compares the tapped side with
 * the arrow at currentStep, and ProcessWhenFinishMove ends the drill and hides the object a moment
 * later. The guided drill reuses the row, the tap reading and the stepping, but has its own
 * enabling, update and ending. canPress and currentStep carry the state between them: InitMoveList
 * opens the row to taps, the ending closes it, and currentStep has to be back at 0 for a new row.
 */
#include "tutorial/move_list.h"

#include "fighter/player_controller.h"
#include "fighter/result_text.h"
#include "match/character_holder.h"
#include "match/enemy_spawner.h"
#include "match/player_spawner.h"
#include "platform/input.h"
#include "platform/log.h"
#include "tutorial/arrow_script.h"
#include "tutorial/how_to_panels.h"
#include "tutorial/lesson_input.h"
#include "tutorial/tutorial_controller.h"

namespace sl {

Ref<MoveListController> MoveListController::instance;

SL_DEFINE_COMPONENT(MoveListController) {
  using M = MoveListController;
  b.Field("numArrow", &M::numArrow);
  b.Field("arrows", &M::arrows);
  b.Field("currentStep", &M::currentStep);
  b.Field("canPress", &M::canPress);
  b.Field("bossCounter", &M::bossCounter);
  b.Field("numSkillOfPlayer", &M::numSkillOfPlayer);
  b.Field("skillName", &M::skillName);
  b.Op("InitMoveList", &M::InitMoveList);
  // 0 means failure and any other number success. The call is virtual, so a guided drill passed as
  // m runs its own ending.
  b.OpInt("ProcessWhenFinishMove", [](M& m, int ok) { m.ProcessWhenFinishMove(ok != 0); });
  b.RoutineNamed("HideMoveList", &M::HideMoveList);
}

SL_DEFINE_COMPONENT(MoveListControllerTotorial) {
  using M = MoveListControllerTotorial;
  b.Field("howToDefendPanel", &M::howToDefendPanel);
  b.Field("delayTime", &M::delayTime);
  b.Field("lefthadn", &M::lefthadn);
  b.Field("righthand", &M::righthand);
  b.Op("ShowLeftHand", &M::ShowLeftHand);
  b.Op("ShowRightHand", &M::ShowRightHand);
  b.RoutineNamed("ShowDefendFailPanel", &M::ShowDefendFailPanel);
}

namespace {

constexpr char kLeft[] = "left", kRight[] = "right";
constexpr float kClosing = 1;  // seconds a finished row stays on screen

void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

void Verdict(int type) {
  if (ResultTextControler* v = ResultTextControler::instance.get()) v->ShowInfoText(type);
}

// The tutorial's opponent, or in a match the first opponent (training's dummy).
PlayerController* DrillOpponent() {
  if (EnemySpawner* s = EnemySpawner::instance.get())
    if (PlayerController* e = s->enemyController.get()) return e;
  if (PlayerSpawner* s = PlayerSpawner::instance.get())
    if (CharacterHolder* holder = s->characterHolder.get()) return holder->Enemy(0);
  return nullptr;
}

}  // namespace

// The guided drill inherits this, so it publishes itself here too, and calls through instance
// reach its overrides.
void MoveListController::Awake() { instance = Ref<MoveListController>(this); }

void MoveListController::OnEnable() {
  // If the bar was hidden, showing it runs DefendCounter::OnEnable, which refills the countdown
  // and moves on to the next speed.
  Show(bossCounter, true);
  InitMoveList();
  currentStep = 0;
}

// numArrow 4 with 3 arrows gives 3; a negative numArrow gives 0, and then Update takes no step.
int MoveListController::RowLength() const {
  const int n = std::min(numArrow, static_cast<int>(arrows.size()));
  return std::max(n, 0);
}

// Leaves currentStep alone: both OnEnable versions set it to 0 after this call.
void MoveListController::InitMoveList() {
  if (numArrow > static_cast<int>(arrows.size()))
    Log::Warn("MoveListController: numArrow " + std::to_string(numArrow) + " is more than the " +
              std::to_string(arrows.size()) + " arrows; the row is cut to them");
  for (int i = 0; i < RowLength(); ++i) {
    ArrowScript* arrow = arrows[static_cast<std::size_t>(i)].get();
    if (!arrow) continue;
    arrow->gameObject()->SetActive(true);
    arrow->SetSPrite(Rand().Value() >= 0.5f ? kRight : kLeft);
  }
  canPress = true;
}

std::string MoveListController::TappedSide() const {
  if (!canPress || !LessonNotPaused()) return {};
  // A free press decides before the arrow keys are asked. On a screen 1280 wide, x 641 is right
  // and 639 is left, while 640 gives empty even with an arrow key down.
  if (const std::optional<IVec2> at = FreeTapThisTick()) {
    const int middle = CurrentInput().screenWidth() / 2;
    if (at->x > middle) return kRight;
    if (at->x < middle) return kLeft;
    return {};
  }
  const int key = ArrowKeyThisTick();
  return key > 0 ? kRight : key < 0 ? kLeft : std::string{};
}

bool MoveListController::Advance(ArrowScript& arrow) {
  LessonClickSound();
  arrow.SetSpriteWhenPress(true);
  ++currentStep;
  // In a row of 4 the fourth correct tap makes currentStep 4 and ends the drill. That is one past
  // the last arrow, so code that indexes with currentStep checks it against RowLength first.
  return currentStep >= RowLength();
}

void MoveListController::Update() {
  const std::string side = TappedSide();
  if (side.empty() || currentStep >= RowLength()) return;
  ArrowScript* arrow = arrows[static_cast<std::size_t>(currentStep)].get();
  if (!arrow) return;
  if (arrow->currentDirection == side) {
    if (Advance(*arrow)) ProcessWhenFinishMove(true);
  } else {
    arrow->SetSpriteWhenPress(false);
    ProcessWhenFinishMove(false);
  }
}

void MoveListController::OpponentAttacks() {
  if (PlayerController* opponent = DrillOpponent()) opponent->gameObject()->SendMessage("Attack");
}

void MoveListController::ProcessWhenFinishMove(bool isSuccess) {
  // A drill ends once: a late call (the countdown hidden as the row was finished) is ignored.
  if (!running()) return;
  Log::Debug(std::string("Drill ended: ") + (isSuccess ? "success" : "fail"));
  // Hiding the bar early does not count as a failure: DefendCounter::OnDisable reports back only
  // when the countdown ran out, and it clears that flag before it calls here.
  Show(bossCounter, false);
  // From here running() is false although the row stays visible for kClosing seconds, so taps and
  // further endings in that time do nothing.
  canPress = false;
  OpponentAttacks();
  StartRoutine(HideMoveList());
  if (!isSuccess) Verdict(TypeText::TYPE_FAIL);
}

Routine MoveListController::HideMoveList() {
  co_await Wait(kClosing);
  gameObject()->SetActive(false);
}

void MoveListControllerTotorial::OnEnable() {
  InitMoveList();
  // Both steps above come before PointHand, which looks up the freshly rolled arrow at
  // currentStep.
  currentStep = 0;
  PointHand();
}

void MoveListControllerTotorial::ShowLeftHand() {
  Show(lefthadn, true);
  Show(righthand, false);
}

void MoveListControllerTotorial::ShowRightHand() {
  Show(righthand, true);
  Show(lefthadn, false);
}

void MoveListControllerTotorial::Update() {
  const std::string side = TappedSide();
  if (!side.empty() && currentStep < RowLength()) {
    ArrowScript* arrow = arrows[static_cast<std::size_t>(currentStep)].get();
    // A tap on the wrong side is ignored: the guided drill cannot be failed.
    if (arrow && arrow->currentDirection == side && Advance(*arrow)) ProcessWhenFinishMove(true);
  }
  PointHand();
}

// The hand points at the next arrow's side, from the frame the row shows or a tap is taken.
void MoveListControllerTotorial::PointHand() {
  // After the last tap canPress is false, so the call at the end of Update cannot bring back the
  // hands that the ending has just hidden.
  if (!canPress || currentStep >= RowLength()) return;
  const ArrowScript* arrow = arrows[static_cast<std::size_t>(currentStep)].get();
  if (arrow && arrow->currentDirection == kRight)
    ShowRightHand();
  else
    ShowLeftHand();
}

// Update passes only true; a failure can come only from another caller. Unlike in the timed drill,
// the opponent attacks only after a success.
void MoveListControllerTotorial::ProcessWhenFinishMove(bool isSuccess) {
  if (!running()) return;
  Log::Debug(std::string("Guided drill ended: ") + (isSuccess ? "success" : "fail"));
  Show(lefthadn, false);
  Show(righthand, false);
  canPress = false;
  StartRoutine(HideMoveList());
  if (isSuccess) {
    Verdict(TypeText::TYPE_SUCCESS);
    OpponentAttacks();
    if (TutorialController* c = TutorialController::instance.get()) c->ShowFinishPanel();
  } else {
    Verdict(TypeText::TYPE_FAIL);
    // With the default delayTime of 0.5 the instructions appear half a second before the row is
    // hidden.
    StartRoutine("ShowDefendFailPanel");
  }
}

Routine MoveListControllerTotorial::ShowDefendFailPanel() {
  co_await Wait(delayTime);
  if (HowToDefendPanel* panel = howToDefendPanel.get()) {
    panel->SetTextToDefendFail();
    panel->gameObject()->SetActive(true);
  }
}

}  // namespace sl
