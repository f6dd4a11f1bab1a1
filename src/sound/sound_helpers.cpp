/*
 * Forwards named operations on an object to the shared sound managers, so that an animation needs
 * no reference to either manager. Each method passes a small lambda to OnSound or OnMaregal, which
 * looks the manager up at that moment and runs the lambda only if there is one. The helpers hold
 * no state: clip names, volume and the player's sound setting are all dealt with in the manager.
 * SoundEffectHelper talks to SoundManager alone, while MaregalSoundHelper uses both managers. A
 * new sound needs its method as well as an Op line in the matching table.
 */
#include "sound/sound_helpers.h"

#include "sound/maregal_sound_manager.h"
#include "sound/sound_manager.h"

namespace sl {

namespace {
// Runs fn on the current SoundManager, or does nothing while Instance is empty. The lookup is
// repeated on every call, so a helper that was created before the manager works as soon as the
// manager has gone through Awake, and no helper holds on to a manager pointer.
template <class Fn>
void OnSound(Fn&& fn) {
  if (SoundManager* m = SoundManager::Instance.get()) fn(*m);
}
// The same guard for the other manager. The two are tested separately, so a scene with only one of
// them still gets the sounds that this one plays.
template <class Fn>
void OnMaregal(Fn&& fn) {
  if (MaregalSoundManager* m = MaregalSoundManager::Instance.get()) fn(*m);
}
}  // namespace

// The quoted names are the helper's own method names, and several differ from the manager's:
// AttackSound ends in MakeAttackSound1, LightingSound in LigntingSound. Renaming a manager method
// therefore leaves this table alone, while changing a string here changes the name the operation
// is registered under.
SL_DEFINE_COMPONENT(SoundEffectHelper) {
  b.Op("ExplosionSound", &SoundEffectHelper::ExplosionSound);
  b.Op("SmallBlastSound", &SoundEffectHelper::SmallBlastSound);
  b.Op("MissSound", &SoundEffectHelper::MissSound);
  b.Op("AttackSound", &SoundEffectHelper::AttackSound);
  b.Op("DiaBaySound", &SoundEffectHelper::DiaBaySound);
  b.Op("ThrowSound", &SoundEffectHelper::ThrowSound);
  b.Op("BeamSound", &SoundEffectHelper::BeamSound);
  b.Op("BaldroMultiBlastSound", &SoundEffectHelper::BaldroMultiBlastSound);
  b.Op("TeleportSound", &SoundEffectHelper::TeleportSound);
  b.Op("LightingSound", &SoundEffectHelper::LightingSound);
  b.Op("MakeAuraSound", &SoundEffectHelper::MakeAuraSound);
  b.Op("MakeBigbangFire", &SoundEffectHelper::MakeBigbangFire);
  b.Op("MakeSkillFire", &SoundEffectHelper::MakeSkillFire);
  b.Op("MakeDeathFall", &SoundEffectHelper::MakeDeathFall);
  b.Op("MakeDiscSkill", &SoundEffectHelper::MakeDiscSkill);
  b.Op("MakeKiExplosion", &SoundEffectHelper::MakeKiExplosion);
  b.Op("MakeLigntingCharge", &SoundEffectHelper::MakeLigntingCharge);
  b.Op("MakeMassCharge", &SoundEffectHelper::MakeMassCharge);
  b.Op("MakePowerUp", &SoundEffectHelper::MakePowerUp);
  b.Op("MakeAxit", &SoundEffectHelper::MakeAxit);
  b.Op("MakeSbcFire", &SoundEffectHelper::MakeSbcFire);
  b.Op("MakeScatterBeam", &SoundEffectHelper::MakeScatterBeam);
  b.Op("MakeHerbek", &SoundEffectHelper::MakeHerbek);
  b.Op("MakeTelekinesisFire", &SoundEffectHelper::MakeTelekinesisFire);
}

// The last four entries are played by SoundManager, the ones before them by MaregalSoundManager.
// Spellings such as MakeMeloSoud are part of the registered name, so a changed string would no
// longer match callers that use the present one.
SL_DEFINE_COMPONENT(MaregalSoundHelper) {
  b.Op("MakeDapSound", &MaregalSoundHelper::MakeDapSound);
  b.Op("MakeNormalHitSound", &MaregalSoundHelper::MakeNormalHitSound);
  b.Op("MakeBigbangSound", &MaregalSoundHelper::MakeBigbangSound);
  b.Op("MakeSwordSound", &MaregalSoundHelper::MakeSwordSound);
  b.Op("MakeFlySound", &MaregalSoundHelper::MakeFlySound);
  b.Op("MakeWaterSound", &MaregalSoundHelper::MakeWaterSound);
  b.Op("MakeThrowSound", &MaregalSoundHelper::MakeThrowSound);
  b.Op("MakeFireThrowSound", &MaregalSoundHelper::MakeFireThrowSound);
  b.Op("MakeFireBurnSound", &MaregalSoundHelper::MakeFireBurnSound);
  b.Op("MakeBombSound", &MaregalSoundHelper::MakeBombSound);
  b.Op("MakeSmokeSound", &MaregalSoundHelper::MakeSmokeSound);
  b.Op("MakeBaoCatSound", &MaregalSoundHelper::MakeBaoCatSound);
  b.Op("MakeSkelvoSound", &MaregalSoundHelper::MakeSkelvoSound);
  b.Op("MakeCybrakTesvalSound", &MaregalSoundHelper::MakeCybrakTesvalSound);
  b.Op("MakeMeloSoud", &MaregalSoundHelper::MakeMeloSoud);
  b.Op("MakeStrindoCenterSound", &MaregalSoundHelper::MakeStrindoCenterSound);
  b.Op("MakeFireSound", &MaregalSoundHelper::MakeFireSound);
  b.Op("MakeSatSound", &MaregalSoundHelper::MakeSatSound);
  b.Op("MakeLaserSound", &MaregalSoundHelper::MakeLaserSound);
  b.Op("TeleportSound", &MaregalSoundHelper::TeleportSound);
  b.Op("MakeLightingSound", &MaregalSoundHelper::MakeLightingSound);
  b.Op("MakeFlaurenSound", &MaregalSoundHelper::MakeFlaurenSound);
  b.Op("MakeFlaurenSoundLong", &MaregalSoundHelper::MakeFlaurenSoundLong);
}

void SoundEffectHelper::ExplosionSound() {
  OnSound([](SoundManager& m) { m.ExplosionSound(); });
}
void SoundEffectHelper::SmallBlastSound() {
  OnSound([](SoundManager& m) { m.SmallBlastSound(); });
}
void SoundEffectHelper::MissSound() {
  OnSound([](SoundManager& m) { m.MissSound(); });
}
// Plays the clip named in SoundManager's attackSound, "attack" by default; the manager's method
// carries a 1 that the helper's name lacks.
void SoundEffectHelper::AttackSound() {
  OnSound([](SoundManager& m) { m.MakeAttackSound1(); });
}
void SoundEffectHelper::DiaBaySound() {
  OnSound([](SoundManager& m) { m.DiaBaySound(); });
}
// Uses SoundManager's "throw" clip by default, whereas MakeThrowSound in the other helper plays
// "maregal_throw".
void SoundEffectHelper::ThrowSound() {
  OnSound([](SoundManager& m) { m.ThrowSound(); });
}
void SoundEffectHelper::BeamSound() {
  OnSound([](SoundManager& m) { m.BeamSound(); });
}
void SoundEffectHelper::BaldroMultiBlastSound() {
  OnSound([](SoundManager& m) { m.BaldroMultiBlast(); });
}
void SoundEffectHelper::TeleportSound() {
  OnSound([](SoundManager& m) { m.TeleportSound(); });
}
// The manager spells its method LigntingSound; it plays the lighting clip and not the charge clip
// of MakeLigntingCharge.
void SoundEffectHelper::LightingSound() {
  OnSound([](SoundManager& m) { m.LigntingSound(); });
}
void SoundEffectHelper::MakeAuraSound() {
  OnSound([](SoundManager& m) { m.MakeAuraSound(); });
}
// Plays "bigbang_fire" by default, a different clip from the "bigbang" of
// MaregalSoundHelper::MakeBigbangSound.
void SoundEffectHelper::MakeBigbangFire() {
  OnSound([](SoundManager& m) { m.MakeBigbangFire(); });
}
void SoundEffectHelper::MakeSkillFire() {
  OnSound([](SoundManager& m) { m.MakeSkillFire(); });
}
void SoundEffectHelper::MakeDeathFall() {
  OnSound([](SoundManager& m) { m.MakeDeathFall(); });
}
void SoundEffectHelper::MakeDiscSkill() {
  OnSound([](SoundManager& m) { m.MakeDiscSkill(); });
}
void SoundEffectHelper::MakeKiExplosion() {
  OnSound([](SoundManager& m) { m.MakeKiExplosion(); });
}
// A separate clip from LightingSound: the default here is "lighting_charge", there "lighting".
void SoundEffectHelper::MakeLigntingCharge() {
  OnSound([](SoundManager& m) { m.MakeLigntingCharge(); });
}
void SoundEffectHelper::MakeMassCharge() {
  OnSound([](SoundManager& m) { m.MakeMassCharge(); });
}
void SoundEffectHelper::MakePowerUp() {
  OnSound([](SoundManager& m) { m.MakePowerUp(); });
}
void SoundEffectHelper::MakeAxit() {
  OnSound([](SoundManager& m) { m.MakeAxit(); });
}
void SoundEffectHelper::MakeSbcFire() {
  OnSound([](SoundManager& m) { m.MakeSbcFire(); });
}
void SoundEffectHelper::MakeScatterBeam() {
  OnSound([](SoundManager& m) { m.MakeScatterBeam(); });
}
void SoundEffectHelper::MakeHerbek() {
  OnSound([](SoundManager& m) { m.MakeHerbek(); });
}
void SoundEffectHelper::MakeTelekinesisFire() {
  OnSound([](SoundManager& m) { m.MakeTelekinesisFire(); });
}

// From here on the calls go to MaregalSoundManager, which checks the current sound setting for
// each sound before it plays anything.
void MaregalSoundHelper::MakeDapSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeDapSound(); });
}
// The default clip is "normal_hit", held in the manager's hitSound field; SoundManager has a hit
// sound of its own, "hit".
void MaregalSoundHelper::MakeNormalHitSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeNormalHitSound(); });
}
void MaregalSoundHelper::MakeBigbangSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeBigbangSound(); });
}
void MaregalSoundHelper::MakeSwordSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeSwordSound(); });
}
void MaregalSoundHelper::MakeFlySound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeFlySound(); });
}
void MaregalSoundHelper::MakeWaterSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeWaterSound(); });
}
void MaregalSoundHelper::MakeThrowSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeThrowSound(); });
}
void MaregalSoundHelper::MakeFireThrowSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeFireThrowSound(); });
}
void MaregalSoundHelper::MakeFireBurnSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeFireBurnSound(); });
}
void MaregalSoundHelper::MakeBombSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeBombSound(); });
}
void MaregalSoundHelper::MakeSmokeSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeSmokeSound(); });
}
void MaregalSoundHelper::MakeBaoCatSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeBaoCatSound(); });
}
void MaregalSoundHelper::MakeSkelvoSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeSkelvoSound(); });
}
void MaregalSoundHelper::MakeCybrakTesvalSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeCybrakTesvalSound(); });
}
void MaregalSoundHelper::MakeMeloSoud() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeMeloSoud(); });
}
void MaregalSoundHelper::MakeStrindoCenterSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeStrindoCenterSound(); });
}
// Burning and throwing fire have clips of their own, so this one plays plain "fire" by default.
void MaregalSoundHelper::MakeFireSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeFireSound(); });
}
void MaregalSoundHelper::MakeSatSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeSatSound(); });
}
void MaregalSoundHelper::MakeLaserSound() {
  OnMaregal([](MaregalSoundManager& m) { m.MakeLaserSound(); });
}
// This and the methods below go through OnSound, because their clips are fields of SoundManager.
// They stay silent without that manager even when a MaregalSoundManager exists.
void MaregalSoundHelper::TeleportSound() {
  OnSound([](SoundManager& m) { m.TeleportSound(); });
}
// Ends in the same manager method as SoundEffectHelper::LightingSound, though it is registered
// under another name.
void MaregalSoundHelper::MakeLightingSound() {
  OnSound([](SoundManager& m) { m.LigntingSound(); });
}
void MaregalSoundHelper::MakeFlaurenSound() {
  OnSound([](SoundManager& m) { m.MakeFlaurenSound(); });
}
// Picks the manager's flaurenLongSound clip; MakeFlaurenSound above picks the shorter-named
// flaurenSound.
void MaregalSoundHelper::MakeFlaurenSoundLong() {
  OnSound([](SoundManager& m) { m.MakeFlaurenSoundLong(); });
}

}  // namespace sl
