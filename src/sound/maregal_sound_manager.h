// The second set of fighting sounds. Long-lived like SoundManager, and like its sounds these
// follow the player's sound setting as it is switched.
#pragma once
#include <string>

#include "platform/audio_source.h"
#include "platform/engine.h"

namespace sl {

class MaregalSoundManager : public Component {
  SL_COMPONENT(MaregalSoundManager, Component)

 public:
  static Ref<MaregalSoundManager> Instance;

  bool isSoundEnable = true;
  bool isMusicEnable = true;

  // Clip names (scene values); each defaults to the game's own synthesized clip.
  std::string dapSound = "dap";
  std::string hitSound = "normal_hit";
  std::string bigbangSound = "bigbang";
  std::string swordSound = "sword";
  std::string flySound = "fly";
  std::string waterSound = "water";
  std::string throwSound = "maregal_throw";
  std::string fireThrowSound = "fire_throw";
  std::string fireBurnSound = "fire_burn";
  std::string bombSound = "bomb";
  std::string smokeSound = "smoke";
  std::string baocatSound = "baocat";
  std::string skelvoSound = "skelvo";
  std::string cybrakTesval = "cybrak_tesval";
  std::string meloSound = "melo";
  std::string strindoCenterSound = "strindo_center";
  std::string fireSound = "fire";
  std::string satSound = "sat";
  std::string laserSound = "laser";

  void Awake() override;

  void MakeNormalSound(const std::string& originalClip);
  AudioSource* PlayAudioClip(const std::string& clip, Vec3 position, float volume);
  // The current setting: SoundManager's switch, or the stored one while there is none.
  bool IsSoundEnable();
  bool IsMusicEnable();

  void MakeDapSound() { MakeNormalSound(dapSound); }
  void MakeNormalHitSound() { MakeNormalSound(hitSound); }
  void MakeBigbangSound() { MakeNormalSound(bigbangSound); }
  void MakeSwordSound() { MakeNormalSound(swordSound); }
  void MakeFlySound() { MakeNormalSound(flySound); }
  void MakeWaterSound() { MakeNormalSound(waterSound); }
  void MakeThrowSound() { MakeNormalSound(throwSound); }
  void MakeFireThrowSound() { MakeNormalSound(fireThrowSound); }
  void MakeFireBurnSound() { MakeNormalSound(fireBurnSound); }
  void MakeBombSound() { MakeNormalSound(bombSound); }
  void MakeSmokeSound() { MakeNormalSound(smokeSound); }
  void MakeBaoCatSound() { MakeNormalSound(baocatSound); }
  void MakeSkelvoSound() { MakeNormalSound(skelvoSound); }
  void MakeCybrakTesvalSound() { MakeNormalSound(cybrakTesval); }
  void MakeMeloSoud() { MakeNormalSound(meloSound); }
  void MakeStrindoCenterSound() { MakeNormalSound(strindoCenterSound); }
  void MakeFireSound() { MakeNormalSound(fireSound); }
  void MakeSatSound() { MakeNormalSound(satSound); }
  void MakeLaserSound() { MakeNormalSound(laserSound); }
};

}  // namespace sl
