#include "app/window_hooks.h"

#include "match/game_controller.h"
#include "match/game_state.h"
#include "platform/store.h"

namespace sl {

void PauseIfPlaying() {
  GameController* gc = GameController::Instance.get();
  if (gc && gc->state() == GameState::Playing) gc->Pause();
}

void FlushOnLeave(Store* store) {
  // The system may end a game in the background at any moment: wait for a lock a while.
  if (store) store->FlushBeforeLeaving();
}

}  // namespace sl
