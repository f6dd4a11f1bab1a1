// The menu clicks, most fighting sounds and the music. Long-lived: the first manager keeps
// its place across scene loads and later copies remove themselves. Every copy reads the
// player's setting when it is created; the toggles write it back at once.
#pragma once
#include <string>

#include "platform/audio_source.h"
#include "platform/engine.h"

namespace sl {

// Each sound method pairs with one clip-name field and passes it to MakeNormalSound, so the sound
// switch is tested in a single place. To add a sound, add the field and the method here and
// register both in the component's definition.
class SoundManager : public Component {
  SL_COMPONENT(SoundManager, Component)

 public:
  // Empty until the first manager's Awake, so callers test it before use.
  static Ref<SoundManager> Instance;

  // The defaults on this and the next flag last only until Awake replaces them with the stored
  // setting.
  bool isSoundEnable = true;
  bool isMusicEnable = true;

  // Clip names (scene values); each defaults to the game's own synthesized clip.
  std::string clickSound = "click";
  std::string startSound = "start";
  std::string congratulationSound = "congratulation";
  std::string coin = "coin";
  std::string explosion = "explosion";
  std::string miniExplosion = "mini_explosion";
  std::string smallBlast = "small_blast";
  std::string miss = "miss";
  std::string attackSound = "attack";
  std::string hit1 = "hit";
  std::string diabay = "diabay";
  std::string throwSound = "throw";
  std::string beamSound = "beam";
  std::string baldroMultiBlast = "baldro_multi_blast";
  std::string teleport = "teleport";
  std::string lighting = "lighting";
  std::string aura = "aura";
  std::string bigbang_fire = "bigbang_fire";
  std::string skill_fire = "skill_fire";
  std::string death_fall = "death_fall";
  std::string disc_skill = "disc_skill";
  std::string kiexplosion = "ki_explosion";
  // Field name and clip name are separate spellings: the scene field is ligntingcharge, the
  // default clip is "lighting_charge". Changing one does not change the other.
  std::string ligntingcharge = "lighting_charge";
  std::string masscharge = "mass_charge";
  std::string powerup = "power_up";
  std::string axit = "axit";
  std::string sbc_fire = "sbc_fire";
  std::string scatter_beam = "scatter_beam";
  std::string herbek = "herbek";
  std::string telekinesis_fire = "telekinesis_fire";
  std::string flaurenSound = "flauren";
  std::string flaurenLongSound = "flauren_long";
  std::string finalflash = "finalflash";
  // Here too the two differ: the field is spelled finger_laaser, the clip "finger_laser".
  std::string finger_laaser = "finger_laser";
  // Copied to the music source in Awake, as is musicVolume; a later change to either field does
  // not reach the source by itself.
  std::string musicClip = "music_loop";
  float musicVolume = 0.6f;

  void Awake() override;

  // Plays at the origin with the shared normal volume, or does nothing while sound is off.
  void MakeNormalSound(const std::string& originalClip);
  // Does not test the sound switch, so a direct caller has to check IsSoundEnable() itself. The
  // returned source lives only until its clip has played out.
  AudioSource* PlayAudioClip(const std::string& clip, Vec3 position, float volume);
  bool IsSoundEnable() const { return isSoundEnable; }
  bool IsMusicEnable() const { return isMusicEnable; }
  void TogleSound();
  void TogleMusic();
  // Does nothing while music is switched off or when there is no looping source.
  void PlayMusic();
  void StopMusic();
  // Searches the object's sources on each call instead of keeping a pointer; null when none of
  // them loops.
  AudioSource* musicSource() const;

  void MakeClickSound() { MakeNormalSound(clickSound); }
  void MakePlaySound() { MakeNormalSound(startSound); }
  void MakeCongratulationSound() { MakeNormalSound(congratulationSound); }
  void MakeCoinSound() { MakeNormalSound(coin); }
  void ExplosionSound() { MakeNormalSound(explosion); }
  void MakeMiniExplosionSound() { MakeNormalSound(miniExplosion); }
  void SmallBlastSound() { MakeNormalSound(smallBlast); }
  void MissSound() { MakeNormalSound(miss); }
  // Reached from animations through SoundEffectHelper::AttackSound.
  void MakeAttackSound1() { MakeNormalSound(attackSound); }
  void HitSound() { MakeNormalSound(hit1); }
  void DiaBaySound() { MakeNormalSound(diabay); }
  void ThrowSound() { MakeNormalSound(throwSound); }
  void BeamSound() { MakeNormalSound(beamSound); }
  void BaldroMultiBlast() { MakeNormalSound(baldroMultiBlast); }
  void TeleportSound() { MakeNormalSound(teleport); }
  // Plays the lighting clip; the charge sound is MakeLigntingCharge.
  void LigntingSound() { MakeNormalSound(lighting); }
  void MakeAuraSound() { MakeNormalSound(aura); }
  void MakeBigbangFire() { MakeNormalSound(bigbang_fire); }
  void MakeSkillFire() { MakeNormalSound(skill_fire); }
  void MakeDeathFall() { MakeNormalSound(death_fall); }
  void MakeDiscSkill() { MakeNormalSound(disc_skill); }
  void MakeKiExplosion() { MakeNormalSound(kiexplosion); }
  void MakeLigntingCharge() { MakeNormalSound(ligntingcharge); }
  void MakeMassCharge() { MakeNormalSound(masscharge); }
  void MakePowerUp() { MakeNormalSound(powerup); }
  void MakeAxit() { MakeNormalSound(axit); }
  void MakeSbcFire() { MakeNormalSound(sbc_fire); }
  void MakeScatterBeam() { MakeNormalSound(scatter_beam); }
  void MakeHerbek() { MakeNormalSound(herbek); }
  void MakeTelekinesisFire() { MakeNormalSound(telekinesis_fire); }
  void MakeFlaurenSound() { MakeNormalSound(flaurenSound); }
  void MakeFlaurenSoundLong() { MakeNormalSound(flaurenLongSound); }
};

}  // namespace sl
