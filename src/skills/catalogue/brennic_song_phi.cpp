/*
 * Flies a fighter forward while isMoving is on and lands at most one blow per flight.
 * StartKickSkill gives the launch push and rearms the blow, Update moves him and looks for an
 * enemy, and FinishKickSkill gives the closing push. isMoving is switched on from outside; here it
 * is only cleared.
 */
#include "skills/catalogue/brennic_song_phi.h"

#include "fighter/player_controller.h"
#include "platform/first_use.h"
#include "platform/rigidbody2d.h"
#include "skills/rush_step.h"
#include "skills/skill_sounds.h"
#include "skills/util_skill_helper.h"

namespace sl {

SL_DEFINE_COMPONENT(BrennicSongPhi) {
  using B = BrennicSongPhi;
  b.Field("moveSpeed", &B::moveSpeed);
  b.Field("isMoving", &B::isMoving);
  b.Field("atkLength", &B::atkLength);
  b.Field("damage", &B::damage);
  b.Field("startXForce", &B::startXForce);
  b.Field("startYForce", &B::startYForce);
  b.Field("endXForce", &B::endXForce);
  b.Field("kickXForce", &B::kickXForce);
  b.Field("kickYForce", &B::kickYForce);
  b.Op("StartKickSkill", &B::StartKickSkill);
  b.Op("FinishKickSkill", &B::FinishKickSkill);
  b.CheckValues([](const B& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
  });
}

void BrennicSongPhi::Start() {
  characterController = Ref<PlayerController>(GetComponent<PlayerController>());
  utilSkillHelper = Ref<UtilSkillHelper>(GetComponent<UtilSkillHelper>());
}

PlayerController* BrennicSongPhi::Fighter() { return FirstUse(*this, characterController); }

// Sideways along the facing.
void BrennicSongPhi::Push(float x, float y) {
  PlayerController* fighter = Fighter();
  // Without a fighter or a body the push is dropped. Only x follows the facing; y is applied as
  // given.
  if (Rigidbody2D* body = fighter ? fighter->rig2d.get() : nullptr)
    body->AddForce({Facing(fighter->GetIntDirection(), x), y});
}

void BrennicSongPhi::StartKickSkill() {
  Push(startXForce, startYForce);
  // The only place the blow is rearmed: without it a second flight would strike nobody.
  hasAttack = false;
}

void BrennicSongPhi::FinishKickSkill() { Push(endXForce, 0); }

void BrennicSongPhi::Update() {
  // While isMoving is off the fighter stays null, so idle frames leave through the same exit as an
  // interrupted skill.
  PlayerController* fighter = isMoving ? Fighter() : nullptr;
  // Out of its skill by any means (a hit, a knock-out): the flight stops with it.
  if (!fighter || !fighter->IsUsingSkill()) {
    isMoving = false;
    return;
  }
  // The time limit is off, so this value only fills the place RushStep asks for.
  float unused = 0;
  if (RushStep(*fighter, nullptr, {isMoving, unused}, moveSpeed, atkLength, 0,
               {.timeLimit = false, .clamp = true, .lookAhead = false}) != RushOutcome::Running)
    return;
  // Tested after the step, so he flies on past the enemy he has struck.
  if (hasAttack) return;
  UtilSkillHelper* look = utilSkillHelper.get();
  if (PlayerController* enemy = look ? look->CastFirstEnemy(atkLength) : nullptr) {
    hasAttack = true;
    StrikeFighter(*fighter, *enemy, {damage, true, true, kickXForce, kickYForce});
    PlaySkillSound(SkillSound::Hit);
  }
}

}  // namespace sl
