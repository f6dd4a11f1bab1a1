/*
 * Hides itself outside training matches, and otherwise asks each frame whether the drill object is
 * active to decide if the button can be pressed.
 */
#include "tutorial/drill_button.h"

#include "match/player_spawner.h"
#include "platform/ui/selectable.h"
#include "tutorial/lesson_input.h"
#include "tutorial/move_list.h"

namespace sl {

SL_DEFINE_COMPONENT(DrillButton) {
  b.Field("drill", &DrillButton::drill);
  b.Op("OpenDrill", &DrillButton::OpenDrill);
}

namespace {

bool DrillShown(const MoveListController* d) { return d && d->gameObject()->activeSelf(); }

}  // namespace

// After the spawner's first frame, which has read the mode.
void DrillButton::Start() {
  const PlayerSpawner* spawner = PlayerSpawner::instance.get();
  if (!spawner || !spawner->isTrainingMode) gameObject()->SetActive(false);
}

void DrillButton::Update() {
  if (Selectable* button = GetComponent<Selectable>())
    button->SetInteractable(!DrillShown(drill.get()));
}

void DrillButton::OpenDrill() {
  MoveListController* d = drill.get();
  // Update refreshes the button only once a frame, so a call that comes before the next refresh is
  // turned away here.
  if (!d || DrillShown(d)) return;
  LessonClickSound();
  d->gameObject()->SetActive(true);
}

}  // namespace sl
