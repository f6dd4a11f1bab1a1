/*
 * Carries a dashing fighter through its opponents, one frame per call. Each call moves first, at
 * the speed the previous one left, then looks for hostile fighters and picks the blow and the next
 * speed from the contact count. That state lives in the caller's fields, reached through the
 * references in DashThrough, and nothing here resets contactFrames or lastHitDealt.
 */
#include "skills/dash_through.h"

#include "skills/skill_sounds.h"
#include "skills/struck_fighter_effects.h"
#include "skills/util_skill_helper.h"

namespace sl {

namespace {

void Spark(const Ref<PlayerController>& victim) {
  if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
    if (victim) fx->GenRandomSkillEffect(victim->gameObject());
}

// The spark draws from the game's generator: where it rises against the blow and its sound
// is kept per skill.
void Blow(const Ref<PlayerController>& victim, const DashThrough& d, bool strong, bool sound) {
  if (d.sparkFirst) Spark(victim);
  if (victim) {
    if (strong)
      victim->GetStrongAttack(d.damage);
    else
      victim->GetLightAttack(d.damage);
  }
  if (sound) PlaySkillSound(SkillSound::Hit);
  if (!d.sparkFirst) Spark(victim);
}

}  // namespace

void DashThroughStep(PlayerController& fighter, UtilSkillHelper* look, const DashThrough& d) {
  Transform& t = fighter.gameObject()->transform;
  Vec3 p = t.position();
  p.x += static_cast<float>(fighter.GetIntDirection()) * d.moveSpeed * Time::deltaTime();
  t.SetPosition(p);
  if (!look) return;
  const std::vector<Ref<PlayerController>> met = look->CastAllEnemy(d.reach);
  if (met.empty()) {
    d.moveSpeed = d.fastSpeed;
    return;
  }
  for (const Ref<PlayerController>& victim : met) {
    if (!victim) continue;
    victim->ForceChangeDirection(fighter.GetIntDirection() == 1 ? "left" : "right");
    // With maxContactFrames 3, contact frames counted 0, 1 and 2 hit everyone in reach lightly;
    // after that the first fighter met takes the strong blow and the others are only turned.
    if (d.contactFrames < d.maxContactFrames) {
      d.moveSpeed = d.slowSpeed;
      Blow(victim, d, false, d.soundOnLightHits);
    } else if (!d.lastHitDealt) {
      d.lastHitDealt = true;
      Blow(victim, d, true, true);
    }
  }
  // Counted once per frame and after the loop, so all fighters met in one frame are judged by the
  // same count.
  d.contactFrames += 1;
}

}  // namespace sl
