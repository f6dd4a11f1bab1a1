/*
 * Turns each SkillSound value into one call on the shared sound manager, and stays silent when
 * there is none.
 */
#include "skills/skill_sounds.h"

#include "sound/maregal_sound_manager.h"

namespace sl {

void PlaySkillSound(SkillSound sound) {
  MaregalSoundManager* s = MaregalSoundManager::Instance.get();
  if (!s) return;
  // There is no default case, so compilers that warn about unhandled enum values can point out a
  // new one.
  switch (sound) {
    case SkillSound::Hit:
      s->MakeNormalHitSound();
      break;
    case SkillSound::Whiff:
      s->MakeThrowSound();
      break;
    case SkillSound::Sword:
      s->MakeSwordSound();
      break;
    case SkillSound::Bomb:
      s->MakeBombSound();
      break;
    case SkillSound::Fly:
      s->MakeFlySound();
      break;
    case SkillSound::Dap:
      s->MakeDapSound();
      break;
  }
}

}  // namespace sl
