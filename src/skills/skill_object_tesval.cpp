/*
 * Turns the inherited box hit into timed damage: Update counts time up to the next light hit, and
 * OnDisable adds a strong one. Contacts go to the common handler unless the segment is one-hit and
 * the other collider is hostile.
 */
#include "skills/skill_object_tesval.h"

#include "skills/skill_check.h"
#include "skills/struck_fighter_effects.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillObjectTesval) {
  b.Field("isOneHitSkill", &SkillObjectTesval::isOneHitSkill)
      .Field("delayCastAtkTime", &SkillObjectTesval::delayCastAtkTime)
      .Field("currentTimeCastAtkTime", &SkillObjectTesval::currentTimeCastAtkTime);
  b.CheckValues([](const SkillObjectTesval& t, std::vector<ClassInfo::ValueFault>& out) {
    // Written as a negation so that NaN is reported too.
    if (!(t.delayCastAtkTime > 0))
      out.push_back({"delayCastAtkTime", "delayCastAtkTime is " + ShownNumber(t.delayCastAtkTime) +
                                             "; it must be above 0 (the segment would hit every "
                                             "frame)"});
  });
}

void SkillObjectTesval::Update() {
  currentTimeCastAtkTime += Time::deltaTime();
  if (currentTimeCastAtkTime < delayCastAtkTime) return;
  // Time past the delay is dropped: with a delay of 0.5 and frames of 0.2, hits land every 0.6
  // seconds.
  currentTimeCastAtkTime = 0;
  CastAttackByBoxCollider(0);
}

void SkillObjectTesval::OnTriggerEnter2D(Collider2D* other) {
  if (!isOneHitSkill || !IsEnemy(other)) return SkillObjectMaregal::OnTriggerEnter2D(other);
  CastAttackByBoxCollider(1);
  if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
    fx->GenBigExplosionEffect(other->gameObject());
  GameObject* beam = gameObject()->parent();
  // Removing the parent takes the sibling segments with it; a segment without a parent removes
  // only itself.
  Destroy(beam ? beam : gameObject());
  BombSound();
}

void SkillObjectTesval::OnDisable() {
  // A scene being torn down hurts nobody.
  if (!Engine::HasCurrent() || Engine::Current().unloadingScene()) return;
  CastAttackByBoxCollider(1);
}

}  // namespace sl
