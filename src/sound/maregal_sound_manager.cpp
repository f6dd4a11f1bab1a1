/*
 * Plays the second set of fighting sounds through one shared instance. A Make method hands its
 * clip name to MakeNormalSound, which asks IsSoundEnable() and, if sound is on, starts a one-shot
 * clip. The setting itself belongs to SoundManager and the saved store; the two flags here are
 * only refreshed from them on each question. Awake has to run first, since it sets Instance and
 * has the game clips made.
 */
#include "sound/maregal_sound_manager.h"

#include "progress/saved_data.h"
#include "sound/one_shot.h"
#include "sound/sound_manager.h"

namespace sl {

Ref<MaregalSoundManager> MaregalSoundManager::Instance;

SL_DEFINE_COMPONENT(MaregalSoundManager) {
  b.Priority(0);
  b.Field("dapSound", &MaregalSoundManager::dapSound);
  b.Field("hitSound", &MaregalSoundManager::hitSound);
  b.Field("bigbangSound", &MaregalSoundManager::bigbangSound);
  b.Field("swordSound", &MaregalSoundManager::swordSound);
  b.Field("flySound", &MaregalSoundManager::flySound);
  b.Field("waterSound", &MaregalSoundManager::waterSound);
  b.Field("throwSound", &MaregalSoundManager::throwSound);
  b.Field("fireThrowSound", &MaregalSoundManager::fireThrowSound);
  b.Field("fireBurnSound", &MaregalSoundManager::fireBurnSound);
  b.Field("bombSound", &MaregalSoundManager::bombSound);
  b.Field("smokeSound", &MaregalSoundManager::smokeSound);
  b.Field("baocatSound", &MaregalSoundManager::baocatSound);
  b.Field("skelvoSound", &MaregalSoundManager::skelvoSound);
  b.Field("cybrakTesval", &MaregalSoundManager::cybrakTesval);
  b.Field("meloSound", &MaregalSoundManager::meloSound);
  b.Field("strindoCenterSound", &MaregalSoundManager::strindoCenterSound);
  b.Field("fireSound", &MaregalSoundManager::fireSound);
  b.Field("satSound", &MaregalSoundManager::satSound);
  b.Field("laserSound", &MaregalSoundManager::laserSound);
  b.Field("isSoundEnable", &MaregalSoundManager::isSoundEnable);
  b.Field("isMusicEnable", &MaregalSoundManager::isMusicEnable);
  b.Op("MakeDapSound", &MaregalSoundManager::MakeDapSound);
  b.Op("MakeNormalHitSound", &MaregalSoundManager::MakeNormalHitSound);
  b.Op("MakeBigbangSound", &MaregalSoundManager::MakeBigbangSound);
  b.Op("MakeSwordSound", &MaregalSoundManager::MakeSwordSound);
  b.Op("MakeFlySound", &MaregalSoundManager::MakeFlySound);
  b.Op("MakeWaterSound", &MaregalSoundManager::MakeWaterSound);
  b.Op("MakeThrowSound", &MaregalSoundManager::MakeThrowSound);
  b.Op("MakeFireThrowSound", &MaregalSoundManager::MakeFireThrowSound);
  b.Op("MakeFireBurnSound", &MaregalSoundManager::MakeFireBurnSound);
  b.Op("MakeBombSound", &MaregalSoundManager::MakeBombSound);
  b.Op("MakeSmokeSound", &MaregalSoundManager::MakeSmokeSound);
  b.Op("MakeBaoCatSound", &MaregalSoundManager::MakeBaoCatSound);
  b.Op("MakeSkelvoSound", &MaregalSoundManager::MakeSkelvoSound);
  b.Op("MakeCybrakTesvalSound", &MaregalSoundManager::MakeCybrakTesvalSound);
  b.Op("MakeMeloSoud", &MaregalSoundManager::MakeMeloSoud);
  b.Op("MakeStrindoCenterSound", &MaregalSoundManager::MakeStrindoCenterSound);
  b.Op("MakeFireSound", &MaregalSoundManager::MakeFireSound);
  b.Op("MakeSatSound", &MaregalSoundManager::MakeSatSound);
  b.Op("MakeLaserSound", &MaregalSoundManager::MakeLaserSound);
}

void MaregalSoundManager::Awake() {
  // Comparing with this keeps the registered manager from destroying itself if Awake runs on it
  // again.
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());  // a later copy gives way to the long-lived one
  } else {
    Instance = Ref<MaregalSoundManager>(this);
    Engine::Current().DontDestroyOnLoad(gameObject());
    EnsureGameClips();
  }
  // Reached by a later copy too, so its flags also start from the stored setting.
  const SoundSetting setting = ReadSoundSetting();
  isSoundEnable = setting.sound;
  isMusicEnable = setting.music;
}

// SoundManager's live switch wins, then the stored value, where only 1 means on: a stored 0 gives
// false. With neither at hand the flag keeps its last value.
bool MaregalSoundManager::IsSoundEnable() {
  // The switch lives in SoundManager and the store; follow it rather than keep a copy.
  if (const SoundManager* sound = SoundManager::Instance.get())
    isSoundEnable = sound->IsSoundEnable();
  else if (HasSaved(savedkey::kSound))
    isSoundEnable = ReadSaved(savedkey::kSound) == 1;
  return isSoundEnable;
}

// Same order of sources as IsSoundEnable(), but for the music key; nothing is played or stopped
// here.
bool MaregalSoundManager::IsMusicEnable() {
  if (const SoundManager* sound = SoundManager::Instance.get())
    isMusicEnable = sound->IsMusicEnable();
  else if (HasSaved(savedkey::kMusic))
    isMusicEnable = ReadSaved(savedkey::kMusic) == 1;
  return isMusicEnable;
}

// Asks the method rather than the field, so a switch made in SoundManager counts from the next
// sound on. A clip that is already playing is not cut off.
void MaregalSoundManager::MakeNormalSound(const std::string& originalClip) {
  if (IsSoundEnable()) PlayAudioClip(originalClip, {0, 0, 0}, kNormalSoundVolume);
}

AudioSource* MaregalSoundManager::PlayAudioClip(const std::string& clip, Vec3 position,
                                                float volume) {
  // The sl:: is needed: without it the name would find this member first and the call would
  // recurse without end.
  return sl::PlayAudioClip(clip, position, volume);
}

}  // namespace sl
