/*
 * Holds the player's sound and music switches and plays clips and music accordingly. Awake settles
 * which manager is the shared one, has the clips made, prepares a looping source for the music and
 * loads the stored switches. After that a sound goes from its Make method through MakeNormalSound
 * to a one-shot object, while the music stays on the manager's own object and is started and
 * stopped by enabling its source. The toggles change a switch, store it and flush, but start and
 * stop nothing themselves.
 */
#include "sound/sound_manager.h"

#include "progress/saved_data.h"
#include "sound/one_shot.h"

namespace sl {

Ref<SoundManager> SoundManager::Instance;

SL_DEFINE_COMPONENT(SoundManager) {
  b.Priority(0);
  b.Field("clickSound", &SoundManager::clickSound);
  b.Field("startSound", &SoundManager::startSound);
  b.Field("congratulationSound", &SoundManager::congratulationSound);
  b.Field("coin", &SoundManager::coin);
  b.Field("explosion", &SoundManager::explosion);
  b.Field("miniExplosion", &SoundManager::miniExplosion);
  b.Field("smallBlast", &SoundManager::smallBlast);
  b.Field("miss", &SoundManager::miss);
  b.Field("attackSound", &SoundManager::attackSound);
  b.Field("hit1", &SoundManager::hit1);
  b.Field("diabay", &SoundManager::diabay);
  b.Field("throwSound", &SoundManager::throwSound);
  b.Field("beamSound", &SoundManager::beamSound);
  b.Field("baldroMultiBlast", &SoundManager::baldroMultiBlast);
  b.Field("teleport", &SoundManager::teleport);
  b.Field("lighting", &SoundManager::lighting);
  b.Field("aura", &SoundManager::aura);
  b.Field("bigbang_fire", &SoundManager::bigbang_fire);
  b.Field("skill_fire", &SoundManager::skill_fire);
  b.Field("death_fall", &SoundManager::death_fall);
  b.Field("disc_skill", &SoundManager::disc_skill);
  b.Field("kiexplosion", &SoundManager::kiexplosion);
  b.Field("ligntingcharge", &SoundManager::ligntingcharge);
  b.Field("masscharge", &SoundManager::masscharge);
  b.Field("powerup", &SoundManager::powerup);
  b.Field("axit", &SoundManager::axit);
  b.Field("sbc_fire", &SoundManager::sbc_fire);
  b.Field("scatter_beam", &SoundManager::scatter_beam);
  b.Field("herbek", &SoundManager::herbek);
  b.Field("telekinesis_fire", &SoundManager::telekinesis_fire);
  b.Field("flaurenSound", &SoundManager::flaurenSound);
  b.Field("flaurenLongSound", &SoundManager::flaurenLongSound);
  b.Field("finalflash", &SoundManager::finalflash);
  b.Field("finger_laaser", &SoundManager::finger_laaser);
  b.Field("musicClip", &SoundManager::musicClip);
  b.Field("musicVolume", &SoundManager::musicVolume);
  b.Field("isSoundEnable", &SoundManager::isSoundEnable);
  b.Field("isMusicEnable", &SoundManager::isMusicEnable);
  b.Op("TogleSound", &SoundManager::TogleSound);
  b.Op("TogleMusic", &SoundManager::TogleMusic);
  b.Op("PlayMusic", &SoundManager::PlayMusic);
  b.Op("StopMusic", &SoundManager::StopMusic);
  b.Op("MakeClickSound", &SoundManager::MakeClickSound);
  b.Op("MakePlaySound", &SoundManager::MakePlaySound);
  b.Op("MakeCongratulationSound", &SoundManager::MakeCongratulationSound);
  b.Op("MakeCoinSound", &SoundManager::MakeCoinSound);
  b.Op("ExplosionSound", &SoundManager::ExplosionSound);
  b.Op("MakeMiniExplosionSound", &SoundManager::MakeMiniExplosionSound);
  b.Op("SmallBlastSound", &SoundManager::SmallBlastSound);
  b.Op("MissSound", &SoundManager::MissSound);
  b.Op("MakeAttackSound1", &SoundManager::MakeAttackSound1);
  b.Op("HitSound", &SoundManager::HitSound);
  b.Op("DiaBaySound", &SoundManager::DiaBaySound);
  b.Op("ThrowSound", &SoundManager::ThrowSound);
  b.Op("BeamSound", &SoundManager::BeamSound);
  b.Op("BaldroMultiBlast", &SoundManager::BaldroMultiBlast);
  b.Op("TeleportSound", &SoundManager::TeleportSound);
  b.Op("LigntingSound", &SoundManager::LigntingSound);
  b.Op("MakeAuraSound", &SoundManager::MakeAuraSound);
  b.Op("MakeBigbangFire", &SoundManager::MakeBigbangFire);
  b.Op("MakeSkillFire", &SoundManager::MakeSkillFire);
  b.Op("MakeDeathFall", &SoundManager::MakeDeathFall);
  b.Op("MakeDiscSkill", &SoundManager::MakeDiscSkill);
  b.Op("MakeKiExplosion", &SoundManager::MakeKiExplosion);
  b.Op("MakeLigntingCharge", &SoundManager::MakeLigntingCharge);
  b.Op("MakeMassCharge", &SoundManager::MakeMassCharge);
  b.Op("MakePowerUp", &SoundManager::MakePowerUp);
  b.Op("MakeAxit", &SoundManager::MakeAxit);
  b.Op("MakeSbcFire", &SoundManager::MakeSbcFire);
  b.Op("MakeScatterBeam", &SoundManager::MakeScatterBeam);
  b.Op("MakeHerbek", &SoundManager::MakeHerbek);
  b.Op("MakeTelekinesisFire", &SoundManager::MakeTelekinesisFire);
  b.Op("MakeFlaurenSound", &SoundManager::MakeFlaurenSound);
  b.Op("MakeFlaurenSoundLong", &SoundManager::MakeFlaurenSoundLong);
}

void SoundManager::Awake() {
  // An empty Instance or this very manager takes the other branch, so a repeated Awake on the
  // shared manager does not destroy it.
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());  // a later copy gives way to the long-lived one
  } else {
    Instance = Ref<SoundManager>(this);
    Engine::Current().DontDestroyOnLoad(gameObject());
    EnsureGameClips();
    // A looping source that is already on the object is reused; a new one is added only when there
    // is none.
    if (!musicSource()) {
      auto* music = gameObject()->AddComponent<AudioSource>();
      // Disabled at first: the music waits for PlayMusic(), which checks the player's setting
      // before enabling it.
      music->SetEnabled(false);
      // The loop flag is how musicSource() recognises the music, so it has to be set before the
      // lookups below, which count on finding a source.
      music->loop = true;
    }
    // Clip and volume are written to a reused source as well, so this manager's fields override
    // whatever that source was set to.
    musicSource()->clip = musicClip;
    musicSource()->volume = musicVolume;
  }
  const SoundSetting setting = ReadSoundSetting();
  isSoundEnable = setting.sound;
  isMusicEnable = setting.music;
}

// Returns the first looping source on this object, or null. Another looping source placed ahead of
// it would be taken for the music; one-shot sounds don't interfere, as they live on objects of
// their own.
AudioSource* SoundManager::musicSource() const {
  for (AudioSource* s : gameObject()->GetComponents<AudioSource>())
    if (s->loop) return s;
  return nullptr;
}

void SoundManager::MakeNormalSound(const std::string& originalClip) {
  // The field can be read directly because TogleSound() changes it here first; the other sound
  // manager has to ask this one.
  if (isSoundEnable) PlayAudioClip(originalClip, {0, 0, 0}, kNormalSoundVolume);
}

AudioSource* SoundManager::PlayAudioClip(const std::string& clip, Vec3 position, float volume) {
  // Qualified with sl:: to reach the free function; the bare name would call this member again,
  // endlessly.
  return sl::PlayAudioClip(clip, position, volume);
}

// Going from on to off sets the flag to false and stores 0, which later reads as off because only
// 1 counts as on. Sounds already started play to their end.
void SoundManager::TogleSound() {
  isSoundEnable = !isSoundEnable;
  WriteSaved(savedkey::kSound, isSoundEnable ? 1 : 0);
  FlushSaved();
}

// The running music is left alone: the menu's music button calls StopMusic or PlayMusic.
void SoundManager::TogleMusic() {
  // To turn music on, this must come before PlayMusic(), which returns at once while the flag is
  // false.
  isMusicEnable = !isMusicEnable;
  WriteSaved(savedkey::kMusic, isMusicEnable ? 1 : 0);
  FlushSaved();
}

void SoundManager::PlayMusic() {
  if (!isMusicEnable) return;
  if (AudioSource* music = musicSource()) music->SetEnabled(true);
}

// Does not look at isMusicEnable, so it works equally before and after the toggle has switched the
// music off.
void SoundManager::StopMusic() {
  if (AudioSource* music = musicSource()) music->SetEnabled(false);
}

}  // namespace sl
