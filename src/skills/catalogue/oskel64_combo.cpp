/*
 * Looks along a ray once to decide whether to start a strike loop, then repeats the shared
 * StrikeAlongRay until skillTime is over. ChangeToloop takes the hold, starts the loop clip and
 * launches FinishThread as the timer; Update paces the blows and learns from hold_ when the skill
 * was lost. Update strikes only while isLooping is set, so each way out clears it.
 */
#include "skills/catalogue/oskel64_combo.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "platform/first_use.h"
#include "skills/catalogue/oskel_hoi_thien.h"
#include "skills/hostile_ray.h"

namespace sl {

SL_DEFINE_COMPONENT(Oskel64Combo) {
  using O = Oskel64Combo;
  b.Field("isLooping", &O::isLooping);
  b.Field("rayOrigional", &O::rayOrigional);
  b.Field("atkDamage", &O::atkDamage);
  b.Field("rayLength", &O::rayLength);
  b.Field("castAtkDelay", &O::castAtkDelay);
  b.Field("loopName", &O::loopName);
  b.Field("endName", &O::endName);
  b.Field("skillTime", &O::skillTime);
  b.Op("ChangeToloop", &O::ChangeToloop);
  b.Op("CastSkillAttack", &O::CastSkillAttack);
  b.RoutineNamed("FinishThread", &O::FinishThread);
  b.CheckValues([](const O& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.rayLength < 0) out.push_back({"rayLength", "rayLength must be 0 or more (the reach)"});
  });
}

void Oskel64Combo::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
}

// Only an angle of exactly 0 counts as unturned; any other gives -1.
int Oskel64Combo::GetIntDirection() const {
  return gameObject()->transform.eulerAngles().y == 0 ? 1 : -1;
}

void Oskel64Combo::Play(const std::string& state) {
  PlayerController* fighter = characterController.get();
  if (Animator* a = fighter ? fighter->animator.get() : nullptr) a->Play(state);
}

void Oskel64Combo::ChangeToloop() {
  PlayerController* fighter = FirstUse(*this, characterController);
  if (!fighter) return;
  const GameObject* origin = rayOrigional.get();
  const Vec2 from =
      origin ? origin->transform.position().xy() : fighter->gameObject()->transform.position().xy();
  hits = SideRay(from, GetIntDirection(), rayLength);
  // Returns before hold_ begins, so a try that finds nobody leaves no hold to let go of.
  if (!FirstHostile(hits, fighter->currentTypeObject)) {
    mark = {Time::time(), from, GetIntDirection(), rayLength, false};  // shows the reach missed
    Play(endName);
    return;
  }
  hold_.Begin(*fighter);
  currentTime = castAtkDelay;  // the first strike lands next frame
  isLooping = true;
  hold_.Shield();
  Play(loopName);
  StartRoutine(FinishThread());
}

void Oskel64Combo::Update() {
  // Stunned or knocked out of the skill: the loop ends with it.
  if (hold_.LetGoOnceOver()) {
    isLooping = false;
    // Takes FinishThread down as well; left running, it would play endName later over whatever the
    // fighter is doing by then.
    StopAllRoutines();
  }
  if (!isLooping) return;
  currentTime += Time::deltaTime();
  // The pace rounds up to whole frames: with castAtkDelay 0.1 and frames of 0.04 s, a blow falls
  // on the third frame, at 0.12, and the 0.02 left over is dropped by the reset to 0.
  if (currentTime > castAtkDelay) {
    CastSkillAttack(0);
    currentTime = 0;
  }
}

// The loop passes 0, so its blows are light; any other value strikes strongly.
void Oskel64Combo::CastSkillAttack(int isStrongAtk) {
  if (PlayerController* fighter = FirstUse(*this, characterController))
    StrikeAlongRay(*fighter, rayOrigional.get(), GetIntDirection(), rayLength, atkDamage,
                   isStrongAtk != 0, hits, mark);
}

Routine Oskel64Combo::FinishThread() {
  co_await Wait(skillTime);
  // Cleared ahead of the fighter check, so the blows stop even if the fighter is gone.
  isLooping = false;
  PlayerController* fighter = characterController.get();
  if (!fighter) co_return;
  fighter->unShockable = false;
  // A stunned fighter keeps the state it is in rather than being pulled into the end clip.
  if (!fighter->IsStun()) Play(endName);
}

void Oskel64Combo::OnDisable() {
  hold_.LetGoAsHolderLeaves();
  isLooping = false;
}

}  // namespace sl
