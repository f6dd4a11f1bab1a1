/*
 * Runs a fighter forward in real time while the world is slowed, then strikes the hostile fighters
 * ahead. StartMoveSkill resets the run and slows time, ChangeToRun switches the movement on,
 * Update carries it out each frame, and CastSkillAttack deals the blows and restores time. They
 * share isMoving, holdsSlowTime_ and shields_, which tell Update what to undo when the fighter
 * drops out of its skill early.
 */
#include "skills/moving_skill_helper.h"

#include "fighter/player_controller.h"
#include "fighter/skill_time.h"
#include "platform/animator.h"
#include "platform/first_use.h"
#include "platform/data/numbers.h"
#include "skills/hostile_ray.h"
#include "skills/skill_strike.h"

namespace sl {

SL_DEFINE_COMPONENT(MovingSkillHelper) {
  using M = MovingSkillHelper;
  b.Field("movingState", &M::movingState);
  b.Field("finishState", &M::finishState);
  b.Field("isMoving", &M::isMoving);
  b.Field("attackDamage", &M::attackDamage);
  b.Field("attackLength", &M::attackLength);
  b.Field("moveSpeed", &M::moveSpeed);
  b.Field("maxMoveSpeed", &M::maxMoveSpeed);
  b.Field("slowMoveSpeed", &M::slowMoveSpeed);
  b.Field("playerController", &M::playerController);
  b.Field("currentTimeRunning", &M::currentTimeRunning);
  b.Field("maxTimeRunning", &M::maxTimeRunning);
  b.Field("timeScaleSlow", &M::timeScaleSlow);
  b.Op("StartMoveSkill", &M::StartMoveSkill);
  b.Op("ChangeToRun", &M::ChangeToRun);
  b.Op("StopMoveSkill", &M::StopMoveSkill);
  b.Op("CastSkillAttack", &M::CastSkillAttack);
  b.Op("SetUnshockable", &M::SetUnshockable);
  b.Op("SetSockable", &M::SetSockable);
  b.CheckValues([](const M& m, std::vector<ClassInfo::ValueFault>& out) {
    // Written as a negated test so that NaN is refused along with 0 and below.
    if (!(m.timeScaleSlow > 0))
      out.push_back(
          {"timeScaleSlow", "timeScaleSlow is " + FormatFloat(m.timeScaleSlow) +
                                "; it must be above 0 (the run's real time divides by it)"});
    if (m.attackLength < 0)
      out.push_back({"attackLength", "attackLength must be 0 or more (the reach of the run)"});
  });
}

void MovingSkillHelper::Start() {
  if (!playerController) playerController = Ref<PlayerController>(GetComponent<PlayerController>());
}

PlayerController* MovingSkillHelper::Fighter() { return FirstUse(*this, playerController); }

void MovingSkillHelper::PlayOnFighter(const std::string& state) {
  PlayerController* fighter = Fighter();
  if (Animator* a = fighter ? fighter->animator.get() : nullptr) a->Play(state);
}

void MovingSkillHelper::StartMoveSkill() {
  currentTimeRunning = 0;
  moveSpeed = maxMoveSpeed;
  // When this fails the animator keeps its mode and no slow time is marked as held, but the run's
  // clock and speed have already been reset.
  if (!SetSkillTimeScale(timeScaleSlow)) return;
  holdsSlowTime_ = true;
  PlayerController* fighter = Fighter();
  // Unscaled time keeps the fighter's clips at full pace; at a scale of 0.2 they would otherwise
  // play five times slower.
  if (Animator* a = fighter ? fighter->animator.get() : nullptr)
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
}

void MovingSkillHelper::ChangeToRun() {
  isMoving = true;
  PlayOnFighter(movingState);
}

void MovingSkillHelper::StopMoveSkill() { isMoving = false; }

void MovingSkillHelper::Update() {
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  // Stunned or otherwise out of its skill before the strike: the run and the slow world end.
  if (!fighter->IsUsingSkill() && (holdsSlowTime_ || isMoving || shields_)) {
    isMoving = false;
    if (holdsSlowTime_) EndSlowTime();
    // Its shield goes with it, or the fighter could never be knocked down again.
    if (shields_) fighter->unShockable = false;
    shields_ = false;
    return;
  }
  if (isMoving) Run(*fighter);
}

void MovingSkillHelper::Run(PlayerController& fighter) {
  // Real time, so the run keeps its pace whoever changes the time scale; none while paused.
  const float realDt = RunningRealDeltaTime();
  Transform& t = fighter.gameObject()->transform;
  Vec3 p = t.position();
  // At a moveSpeed of 10 and a real frame of 0.02 seconds the step is 0.2 units, whatever the time
  // scale.
  p.x += static_cast<float>(fighter.GetIntDirection()) * moveSpeed * realDt;
  t.SetPosition(p);
  currentTimeRunning += realDt;
  if (currentTimeRunning >= maxTimeRunning || fighter.HasTouchEdgeScreen()) {
    PlayOnFighter(finishState);
    isMoving = false;
    return;
  }
  hits = ForwardRay(fighter, attackLength);
  // Reaching an enemy does not end the run: isMoving stays on and later frames move at
  // slowMoveSpeed, until StopMoveSkill, the time limit, the stage's edge or an interruption ends
  // it.
  if (FirstHostile(hits, fighter.currentTypeObject)) {
    PlayOnFighter(finishState);
    fighter.ChangeToNormalLayer();
    moveSpeed = slowMoveSpeed;
  }
}

void MovingSkillHelper::CastSkillAttack(int type) {
  PlayerController* fighter = Fighter();
  if (!fighter) return;
  // Looks again rather than using the hits Run stored, as fighters may have moved since.
  hits = fighter->CastView(attackLength);
  const SkillBlow blow{attackDamage, type == 1};
  for (auto& target : AllHostile(hits, fighter->currentTypeObject))
    if (target) StrikeFighter(*fighter, *target, blow);
  // Normal time returns even when the strike met nobody.
  EndSlowTime();
}

// Sets the scale to 1, not to whatever it was before StartMoveSkill, and puts the animator back on
// game time so its clips follow the world again.
void MovingSkillHelper::EndSlowTime() {
  holdsSlowTime_ = false;
  SetSkillTimeScale(1);
  PlayerController* fighter = playerController.get();
  if (Animator* a = fighter ? fighter->animator.get() : nullptr)
    a->updateMode = AnimatorUpdateMode::GameTime;
}

void MovingSkillHelper::OnDestroy() {
  // A fighter removed mid-run must not leave the match in slow motion.
  if (holdsSlowTime_ && Engine::HasCurrent() && !Engine::Current().unloadingScene())
    SetSkillTimeScale(1);
  holdsSlowTime_ = false;
}

// shields_ records that this skill raised the flag, so that Update lowers it on an interruption
// only when it was raised here.
void MovingSkillHelper::SetUnshockable() {
  if (PlayerController* p = Fighter()) p->unShockable = shields_ = true;
}
void MovingSkillHelper::SetSockable() {
  shields_ = false;
  if (PlayerController* p = Fighter()) p->unShockable = false;
}

}  // namespace sl
