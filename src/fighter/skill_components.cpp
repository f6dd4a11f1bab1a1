/*
 * Runs the cooldown of a fighter's skill slot and puts its skill pieces on stage. Each frame the
 * remaining time shrinks, faster while the owner charges, until the skill becomes usable; the lead
 * fighter's slots also report their progress to the HUD buttons. The helper moves, copies or shows
 * pieces by index and records the caster on them, so they fight for the right side.
 */
#include <algorithm>

#include "fighter/input_controller.h"
#include "fighter/match_link.h"
#include "fighter/player_controller.h"
#include "fighter/skill_control_group.h"
#include "fighter/skill_helper.h"
#include "fighter/skill_link.h"
#include "fighter/skill_pieces.h"
#include "fighter/skill_status.h"
#include "fighter/skill_time.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillStatus) {
  b.Field("indexSkill", &SkillStatus::indexSkill);
  b.Field("MAX_COOLDOWN", &SkillStatus::MAX_COOLDOWN);
  b.Field("cooldown", &SkillStatus::cooldown);
  b.Field("canUseSkill", &SkillStatus::canUseSkill);
  b.Field("fastChargeSpeed", &SkillStatus::fastChargeSpeed);
  b.Op("UseSkill", &SkillStatus::UseSkill);
}

// A skill starts the match recovering, for as long as its catalogue says.
void SkillStatus::Start() {
  // A negative startCooldown means the full wait, and a longer one is capped: with MAX_COOLDOWN
  // 10, a start of 4 gives 4, while 15 or -1 gives 10.
  cooldown = startCooldown >= 0 ? std::min(startCooldown, MAX_COOLDOWN) : MAX_COOLDOWN;
  playerController = Ref<PlayerController>(GetComponentInParent<PlayerController>());
  if (CurrentMatch().TrainingMode()) fastChargeSpeed *= 5;
}

void SkillStatus::Update() {
  if (cooldown < 0) return;
  const PlayerController* owner = playerController.get();
  float step = Time::deltaTime();
  // With fastChargeSpeed 3, a frame of 0.02 s takes 0.06 s off the wait.
  if (owner && owner->IsCharging()) step *= fastChargeSpeed;
  cooldown -= step;
  // Zero is not below zero, so a ready skill still passes through here each frame and keeps its
  // button up to date.
  if (cooldown <= 0) {
    cooldown = 0;
    canUseSkill = true;
  }
  // The HUD follows the lead fighter whoever steers it (the player, or the computer in
  // autoplay and pictures).
  const InputController* controls = InputController::instance.get();
  if (owner && controls && controls->player.get() == owner) {
    // indexSkill counts from 1 and the button group from 0, hence the - 1 in the calls below.
    if (SkillControlGroup* group = SkillControlGroup::instance.get()) {
      // A slot without a cooldown shows an empty overlay.
      group->UpdateSkillBtnStatus(indexSkill - 1, MAX_COOLDOWN > 0 ? cooldown / MAX_COOLDOWN : 0);
      group->ShowSkillSeconds(indexSkill - 1, cooldown);
    }
  }
}

// Does not test canUseSkill itself: a call during recovery restarts the full cooldown.
void SkillStatus::UseSkill() {
  canUseSkill = false;
  cooldown = MAX_COOLDOWN;
}

SL_DEFINE_COMPONENT(SkillHelper) {
  b.Field("objects", &SkillHelper::objects);
  b.Field("transforms", &SkillHelper::transforms);
  b.Field("dustEffect", &SkillHelper::dustEffect);
  b.Field("dustTransform", &SkillHelper::dustTransform);
  b.Op("SumonObject", &SkillHelper::SumonObject);
  b.Op("SumonDestroyableObject", &SkillHelper::SumonDestroyableObject);
  b.Op("SumonDumbObject", &SkillHelper::SumonDumbObject);
  b.Op("SumonDustEffect", &SkillHelper::SumonDustEffect);
  b.Op("ShowObject", &SkillHelper::ShowObject);
  b.Op("SlowTimeScale", &SkillHelper::SlowTimeScale);
  b.Op("NormalTimeScale", &SkillHelper::NormalTimeScale);
}

// Every piece fights for this fighter's side and knows it cast it, reused or copied: one
// template serves both sides.
void SkillHelper::GiveCasterSide(GameObject* piece) const {
  if (piece) Skills().RecordCaster(*piece, GetComponent<PlayerController>());
}

// Reuses the one piece rather than copying it, so a second call moves it even if it is still in
// play. The caster is recorded before activation, so the piece already has its side when it wakes.
void SkillHelper::SumonObject(int i) {
  if (GameObject* piece = MovePieceToPoint(objects, transforms, i)) {
    GiveCasterSide(piece);
    piece->SetActive(true);
  }
}

// Leaves the listed piece untouched and places a copy; a bad index yields null, which
// GiveCasterSide ignores.
void SkillHelper::SumonDestroyableObject(int i) {
  GiveCasterSide(CopyPieceAtPoint(objects, transforms, i));
}

void SkillHelper::SumonDumbObject(int i) {
  GiveCasterSide(CopyPieceAtPoint(objects, transforms, i));
}

void SkillHelper::SumonDustEffect() {
  if (dustEffect && dustTransform) CopyAt(*dustEffect, *dustTransform);
}

// Shows the piece where it already stands, so no anchor is needed.
void SkillHelper::ShowObject(int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= objects.size() || !objects[i]) return;
  GiveCasterSide(objects[i].get());
  objects[i]->SetActive(true);
}

void SkillHelper::SlowTimeScale() { SetSkillTimeScale(0.2f); }
void SkillHelper::NormalTimeScale() { SetSkillTimeScale(1); }

}  // namespace sl
