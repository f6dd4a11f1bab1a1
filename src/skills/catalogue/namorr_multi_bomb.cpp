/*
 * Spawns bombs at a hand object and runs a timed slow-down that ends in the "Final" state.
 * SlowThenFinal raises slowing_ and lowers the time scale; while the flag is up, Update watches
 * for a lost skill or a fighter out of health and OnDisable for removal, and both restore the
 * speed through EndSlow.
 */
#include "skills/catalogue/namorr_multi_bomb.h"

#include "fighter/player_controller.h"
#include "fighter/skill_time.h"
#include "platform/animator.h"
#include "platform/first_use.h"
#include "skills/skill_caster.h"
#include "skills/skill_check.h"
#include "sound/sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(NamorrMultiBomb) {
  using N = NamorrMultiBomb;
  b.Field("skillCenterTime", &N::skillCenterTime)
      .Field("miniBomb", &N::miniBomb)
      .Field("miniBombTransform", &N::miniBombTransform)
      .Field("timescale", &N::timescale);
  b.Op("SumonMiniBomb", &N::SumonMiniBomb).Op("FinishSkillMultiBomb", &N::FinishSkillMultiBomb);
  b.CheckValues([](const N& n, std::vector<ClassInfo::ValueFault>& out) {
    // Written as a negation so that NaN is refused too, which a plain "<= 0" test would let
    // through.
    if (!(n.timescale > 0))
      out.push_back({"timescale", "timescale is " + ShownNumber(n.timescale) +
                                      "; it must be above 0 (a stopped game would never end "
                                      "the volley)"});
    if (n.skillCenterTime < 0) out.push_back({"skillCenterTime", "must be 0 or more"});
  });
}

void NamorrMultiBomb::Start() {
  playerController = Ref<PlayerController>(GetComponent<PlayerController>());
}

PlayerController* NamorrMultiBomb::Fighter() { return FirstUse(*this, playerController); }

void NamorrMultiBomb::SumonMiniBomb() {
  PlayerController* f = Fighter();
  if (!f || !f->IsUsingSkill() || !miniBomb || !miniBombTransform) return;
  const Transform& at = miniBombTransform->transform;
  GameObject* bomb = Engine::Current().Instantiate(*miniBomb, at.position(), at.eulerAngles());
  RecordCaster(*bomb, f);
  if (SoundManager* s = SoundManager::Instance.get()) s->SmallBlastSound();
}

void NamorrMultiBomb::FinishSkillMultiBomb() {
  PlayerController* f = Fighter();
  if (!f || !f->IsUsingSkill()) return;
  // An earlier wait still running would set full speed in the middle of the new slow part.
  if (slowing_) StopRoutine(routine_);
  routine_ = StartRoutine(SlowThenFinal());
}

Routine NamorrMultiBomb::SlowThenFinal() {
  slowing_ = true;
  SetSkillTimeScale(timescale);
  // The wait counts slowed game time, so the real seconds are scaled down to match: 2 real seconds
  // at a timescale of 0.25 are 0.5 game seconds.
  co_await Wait(skillCenterTime * timescale);
  slowing_ = false;
  PlayerController* f = Fighter();
  if (f && f->IsUsingSkill())
    if (Animator* a = f->animator.get()) a->Play("Final");
  // Outside the check above, so the speed comes back even when the fighter is gone or has left the
  // skill.
  SetSkillTimeScale(1);
}

void NamorrMultiBomb::EndSlow() {
  StopRoutine(routine_);
  slowing_ = false;
  SetSkillTimeScale(1);
}

void NamorrMultiBomb::Update() {
  if (!slowing_) return;
  const PlayerController* f = playerController.get();
  if (!f || !f->IsUsingSkill() || f->health <= 0) EndSlow();
}

void NamorrMultiBomb::OnDisable() {
  if (slowing_) EndSlow();
}

}  // namespace sl
