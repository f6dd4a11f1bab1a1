/*
 * Moves a rush on by one frame and lands its blow. RushStep tests the stun, then the clock, then
 * moves, clamps and looks ahead, so a run that times out does not move in that frame. It writes
 * the skill's own fields through the references in RushRun.
 */
#include "skills/rush_step.h"

#include "skills/util_skill_helper.h"

namespace sl {

RushOutcome RushStep(PlayerController& fighter, UtilSkillHelper* look, RushRun run, float speed,
                     float reach, float maxTime, RushRules rules) {
  if (!run.isMoving) return RushOutcome::Off;
  if (fighter.IsStun()) {
    run.isMoving = false;  // the time run so far stays for the next run
    return RushOutcome::Stunned;
  }
  const float dt = Time::deltaTime();
  if (rules.timeLimit) {
    run.currentTime += dt;
    if (run.currentTime > maxTime) {
      run.isMoving = false;
      run.currentTime = 0;
      return RushOutcome::TimeUp;
    }
  }
  Transform& t = fighter.gameObject()->transform;
  Vec3 p = t.position();
  // At speed 5, facing -1 and a frame of 0.02 s, x changes by -0.1.
  p.x += static_cast<float>(fighter.GetIntDirection()) * speed * dt;
  t.SetPosition(p);
  if (rules.clamp) {
    const PlayerController::StageSpan stage = fighter.StageLimits();
    if (p.x < stage.minX)
      t.SetPosition({stage.minX, p.y, 0});
    else if (p.x > stage.maxX)
      t.SetPosition({stage.maxX, p.y, 0});
  }
  // Comes after the move and the clamp, so the reach is measured from where the fighter now
  // stands.
  if (rules.lookAhead && look && look->CastFirstEnemy(reach) && !fighter.IsStun()) {
    run.isMoving = false;
    run.currentTime = 0;
    return RushOutcome::ReachedEnemy;
  }
  return RushOutcome::Running;
}

bool StrikeFirstEnemy(PlayerController& attacker, UtilSkillHelper* look, float reach,
                      const SkillBlow& blow) {
  PlayerController* enemy = look ? look->CastFirstEnemy(reach) : nullptr;
  if (!enemy) return false;
  StrikeFighter(attacker, *enemy, blow);
  return true;
}

}  // namespace sl
