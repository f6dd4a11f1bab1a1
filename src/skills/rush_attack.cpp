#include "skills/rush_attack.h"

#include <algorithm>

#include "fighter/player_controller.h"
#include "fighter/skill_helper.h"
#include "platform/animator.h"
#include "skills/skill_strike.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(RushAttack) {
  using R = RushAttack;
  b.Field("atkDamage", &R::atkDamage);
  b.Field("atkLength", &R::atkLength);
  b.Field("moveSpeed", &R::moveSpeed);
  b.Field("isMoving", &R::isMoving);
  b.Field("atkStateName", &R::atkStateName);
  b.Field("MAX_TIME_MOVING", &R::MAX_TIME_MOVING);
  b.Field("currentTimeMoving", &R::currentTimeMoving);
  b.Field("hitXForce", &R::hitXForce);
  b.Field("hitYForce", &R::hitYForce);
  b.OpNone("ChangeToMove", [](R& r) { r.ChangeToMove(); });
  b.OpInt("CastRushAttack", [](R& r, int strong) { r.CastRushAttack(strong); });
  b.CheckValues([](const R& r, std::vector<ClassInfo::ValueFault>& out) {
    if (r.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
  });
}

void RushAttack::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
  skillHelper = Ref<SkillHelper>(GetComponent<SkillHelper>());
}

PlayerController* RushAttack::Fighter() {
  // A clip may fire before this script's first frame.
  if (!characterController) Start();
  return characterController.get();
}

void RushAttack::ChangeToMove() {
  if (isMoving) return;
  Fighter();
  isMoving = true;
  if (SkillHelper* summoner = skillHelper.get()) summoner->SumonDumbObject(0);
}

void RushAttack::Update() { RunStep(); }

void RushAttack::Attack() {
  isMoving = false;
  currentTimeMoving = 0;
  PlayerController* fighter = characterController.get();
  if (Animator* a = fighter ? fighter->animator.get() : nullptr) a->Play(atkStateName);
}

bool RushAttack::RunStep() {
  if (!isMoving) return false;
  PlayerController* fighter = Fighter();
  if (!fighter || fighter->IsStun()) {
    isMoving = false;  // the time run so far stays for the next run
    return false;
  }
  const float dt = Time::deltaTime();
  currentTimeMoving += dt;
  if (currentTimeMoving > MAX_TIME_MOVING) {
    Attack();
    return false;
  }
  Transform& t = fighter->gameObject()->transform;
  Vec3 p = t.position();
  p.x += static_cast<float>(fighter->GetIntDirection()) * moveSpeed * dt;
  t.SetPosition(p);
  const PlayerController::StageSpan stage = fighter->StageLimits();
  if (p.x < stage.minX)
    t.SetPosition({stage.minX, p.y, 0});
  else if (p.x > stage.maxX)
    t.SetPosition({stage.maxX, p.y, 0});
  UtilSkillHelper* look = utilSkillHelper.get();
  if (look && look->CastFirstEnemy(atkLength) && !fighter->IsStun()) {
    Attack();
    return false;
  }
  return true;
}

void RushAttack::CastRushAttack(int isStrongAtk) {
  PlayerController* fighter = Fighter();
  UtilSkillHelper* look = utilSkillHelper.get();
  PlayerController* enemy = look ? look->CastFirstEnemy(atkLength) : nullptr;
  if (!fighter || !enemy) return;
  const bool strong = isStrongAtk == 1;
  StrikeFighter(*fighter, *enemy, {atkDamage, strong, strong, hitXForce, hitYForce});
}

}  // namespace sl
