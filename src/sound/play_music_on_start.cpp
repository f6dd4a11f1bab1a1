/*
 * Starts the shared manager's music on Start; without a manager nothing happens.
 */
#include "sound/play_music_on_start.h"

#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(PlayMusicOnStart) {}

void PlayMusicOnStart::Start() {
  if (SoundManager* m = SoundManager::Instance.get()) m->PlayMusic();
}

}  // namespace sl
