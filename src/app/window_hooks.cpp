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
  if (store) store->Flush();
}

}  // namespace sl
