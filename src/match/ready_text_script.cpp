/*
 * Forwards the StartGame operation to the current PlayerSpawner, and does nothing when there is
 * none.
 */
#include "match/ready_text_script.h"

#include "match/player_spawner.h"

namespace sl {

SL_DEFINE_COMPONENT(ReadyTextScript) { b.Op("StartGame", &ReadyTextScript::StartGame); }

void ReadyTextScript::StartGame() {
  if (PlayerSpawner* spawner = PlayerSpawner::instance.get()) spawner->StartGame();
}

}  // namespace sl
