// Components on fighters and skill objects whose operations the animations call at their
// blows: each plays one sound through the shared manager, skipped while there is none.
#pragma once
#include "platform/object.h"

namespace sl {

class SoundEffectHelper : public Component {
  SL_COMPONENT(SoundEffectHelper, Component)

 public:
  void ExplosionSound();
  void SmallBlastSound();
  void MissSound();
  void AttackSound();
  void DiaBaySound();
  void ThrowSound();
  void BeamSound();
  void BaldroMultiBlastSound();
  void TeleportSound();
  void LightingSound();
  void MakeAuraSound();
  void MakeBigbangFire();
  void MakeSkillFire();
  void MakeDeathFall();
  void MakeDiscSkill();
  void MakeKiExplosion();
  void MakeLigntingCharge();
  void MakeMassCharge();
  void MakePowerUp();
  void MakeAxit();
  void MakeSbcFire();
  void MakeScatterBeam();
  void MakeHerbek();
  void MakeTelekinesisFire();
};

class MaregalSoundHelper : public Component {
  SL_COMPONENT(MaregalSoundHelper, Component)

 public:
  void MakeDapSound();
  void MakeNormalHitSound();
  void MakeBigbangSound();
  void MakeSwordSound();
  void MakeFlySound();
  void MakeWaterSound();
  void MakeThrowSound();
  void MakeFireThrowSound();
  void MakeFireBurnSound();
  void MakeBombSound();
  void MakeSmokeSound();
  void MakeBaoCatSound();
  void MakeSkelvoSound();
  void MakeCybrakTesvalSound();
  void MakeMeloSoud();
  void MakeStrindoCenterSound();
  void MakeFireSound();
  void MakeSatSound();
  void MakeLaserSound();
  void TeleportSound();
  void MakeLightingSound();
  void MakeFlaurenSound();
  void MakeFlaurenSoundLong();
};

}  // namespace sl
