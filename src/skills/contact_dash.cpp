/*
 * Advances a dash by one frame: it moves the fighter, looks for opponents in reach, then sets the
 * speed for the next frame and deals the hits. The run's values are references, so they carry over
 * in the caller's own variables.
 */
#include "skills/contact_dash.h"

#include "skills/skill_strike.h"
#include "skills/util_skill_helper.h"
#include "sound/maregal_sound_manager.h"

namespace sl {

namespace {
void HitSound() {
  if (MaregalSoundManager* s = MaregalSoundManager::Instance.get()) s->MakeNormalHitSound();
}
}  // namespace

void ContactDashStep(PlayerController& fighter, UtilSkillHelper* look, ContactDashRun run,
                     const ContactDashTuning& tuning) {
  Transform& t = fighter.gameObject()->transform;
  Vec3 p = t.position();
  p.x += static_cast<float>(fighter.GetIntDirection()) * run.moveSpeed * Time::deltaTime();
  t.SetPosition(p);
  if (!look) return;
  const std::vector<Ref<PlayerController>> inReach = look->CastAllEnemy(tuning.reach);
  if (inReach.empty()) {
    run.moveSpeed = tuning.fastSpeed;
    return;
  }
  for (const Ref<PlayerController>& victim : inReach) {
    if (!victim) continue;
    victim->ForceChangeDirection(fighter.GetIntDirection() == 1 ? "left" : "right");
    // The count rises once per frame, after the loop, so all victims of a frame are measured
    // against the same value. With maxContacts 2, the first two contact frames hit lightly and the
    // third deals the strong hit.
    if (run.contacts < tuning.maxContacts) {
      run.moveSpeed = tuning.slowSpeed;
      StrikeFighter(fighter, *victim, {tuning.damage, false});
      if (tuning.lightHitSound) HitSound();
    } else if (!run.hasLastHit) {
      run.hasLastHit = true;
      StrikeFighter(fighter, *victim, {tuning.damage, true});
      HitSound();
    }
  }
  run.contacts += 1;
}

}  // namespace sl
