/*
 * Polls this tick's input and the match state on behalf of the lessons and keeps no state of its
 * own. Pointer taps come from the event list, filtered against the widgets, and keys from the key
 * state. The match tests read a missing controller as permission, and the sound calls do nothing
 * without a sound manager.
 */
#include "tutorial/lesson_input.h"

#include "match/game_controller.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/widgets.h"
#include "sound/sound_manager.h"

namespace sl {

std::optional<IVec2> FreeTapThisTick() {
  Engine& engine = Engine::Current();
  const Input& input = engine.input();
  for (const InputEvent& e : input.events()) {
    if (e.kind != InputEventKind::PointerDown && e.kind != InputEventKind::TouchDown) continue;
    const IVec2 at{e.x, e.y};
    // A press on a widget does not end the search: with two fingers down in one tick, one on a
    // button and one on open screen, the second still counts.
    if (!engine.widgets().TookPressAt(at) && !engine.widgets().BlocksPointerAt(at)) return at;
  }
  return std::nullopt;
}

bool TapKeyThisTick() {
  const Input& input = CurrentInput();
  if (input.GetKeyDown("Space")) return true;
  for (int pad : input.connectedPads())
    if (input.GetPadButtonDown(pad, "A")) return true;
  return false;
}

int ArrowKeyThisTick() {
  const Input& input = CurrentInput();
  if (input.GetKeyDown("Right")) return 1;
  if (input.GetKeyDown("Left")) return -1;
  return 0;
}

namespace {

bool HelpOpen(const GameController& c) {
  const GameObject* help = c.helpPanel.get();
  return help && help->activeInHierarchy();
}

}  // namespace

bool LessonPlaying() {
  const GameController* c = GameController::Instance.get();
  return !c || (c->state() == GameState::Playing && !HelpOpen(*c));
}

bool LessonNotPaused() {
  const GameController* c = GameController::Instance.get();
  // States other than Playing and Paused pass here but not in LessonPlaying.
  return !c || (c->state() != GameState::Paused && !HelpOpen(*c));
}

void LessonClickSound() {
  if (SoundManager* s = SoundManager::Instance.get()) s->MakeClickSound();
}
void LessonAttackSound() {
  if (SoundManager* s = SoundManager::Instance.get()) s->MakeAttackSound1();
}
void LessonMissSound() {
  if (SoundManager* s = SoundManager::Instance.get()) s->MissSound();
}

}  // namespace sl
