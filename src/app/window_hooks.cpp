/*
 * Reacts to the window losing focus, going to the background or closing; a missing controller or
 * store is skipped.
 */
#include "app/window_hooks.h"

#include "match/game_controller.h"
#include "match/game_state.h"
#include "platform/store.h"

namespace sl {

void PauseIfPlaying() {
  GameController* gc = GameController::Instance.get();
  // As the pause button, without its click: nobody pressed anything.
  if (gc && gc->state() == GameState::Playing) gc->GSM->SetGameState(GameState::Paused);
}

void FlushOnLeave(Store* store) {
  if (store) store->Flush();
}

void OnFocusLost(Store* store) {
  PauseIfPlaying();
  FlushOnLeave(store);
}

// Pays before flushing, so that the flush also covers what the payment may have stored.
void OnBackgroundOrQuit(Store* store) {
  if (GameController* gc = GameController::Instance.get()) gc->PayRewardOnLeave();
  FlushOnLeave(store);
}

}  // namespace sl
