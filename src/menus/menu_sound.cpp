/*
 * Forwards the menus' sound calls to the current SoundManager, looked up afresh each time so that
 * no pointer to it is kept. Without a manager, clicks and toggles do nothing and both settings
 * read as on.
 */
#include "menus/menu_sound.h"

#include "sound/sound_manager.h"

namespace sl {

void MakeClickSound() {
  if (SoundManager* s = SoundManager::Instance.get()) s->MakeClickSound();
}

bool IsSoundEnable() {
  SoundManager* s = SoundManager::Instance.get();
  return !s || s->IsSoundEnable();
}

bool IsMusicEnable() {
  SoundManager* s = SoundManager::Instance.get();
  return !s || s->IsMusicEnable();
}

void TogleSound() {
  if (SoundManager* s = SoundManager::Instance.get()) s->TogleSound();
}

void TogleMusic() {
  if (SoundManager* s = SoundManager::Instance.get()) s->TogleMusic();
}

}  // namespace sl
