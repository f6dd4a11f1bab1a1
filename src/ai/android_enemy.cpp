#include "ai/android_enemy.h"

#include "fighter/result_text.h"
#include "platform/animator.h"
#include "platform/debug_lines.h"
#include "skills/caster_side.h"
#include "sound/sound_manager.h"

namespace sl {

namespace {
constexpr float kBlockPose = 1.5f;  // the block's clip, then "Idle"
constexpr float kBlockRest = 15;    // then ready again
}  // namespace

SL_DEFINE_COMPONENT(AndroidEnemy) {
  using A = AndroidEnemy;
  b.Field("percentUseSpecial", &A::percentUseSpecial);
  b.Field("rayOrigion", &A::rayOrigion);
  b.Field("rayLength", &A::rayLength);
  b.Field("canDefend", &A::canDefend);
  b.Field("barier", &A::barier);
  b.Op("ShowBarier", &A::ShowBarier);
  b.Op("HideBarier", &A::HideBarier);
  b.CheckValues([](const A& a, std::vector<ClassInfo::ValueFault>& out) {
    if (!(a.rayLength >= 0)) out.push_back({"rayLength", "rayLength must be 0 or more"});
  });
}

void AndroidEnemy::Update() {
  const float dt = Time::deltaTime();
  SetCanDefend(dt);
  DropShieldIfClipLeft();
  // It never walks, but a knock-back carries it like any fighter: left past the walking
  // limit, nobody could reach it and the match would never end.
  ReturnInsideStage();
  if (health <= 0) return;
  const GameObject* origin = rayOrigion ? rayOrigion.get() : gameObject();
  const Vec2 at = origin->transform.position().xy();
  // World left, whichever way it faces.
  Debug::DrawRay(at, {-rayLength, 0}, kDiagnosticRed);
  hits = Physics2D::RaycastAll(at, {-1, 0}, rayLength);
  if (!canDefend) return;
  for (const RaycastHit2D& hit : hits) {
    const GameObject* o = hit.gameObject();
    if (o && o->CompareTag("Skill") && IsHostile(*o)) Defend();
  }
}

void AndroidEnemy::LateUpdate() {
  PlayerController::LateUpdate();
  // A walk asked of it ends where it stands, facing the way asked: left "walking" it would
  // never arrive, and an opponent that waits for it to stand still would wait for good.
  if (currentState == type_state::MOVING) {
    currentState = type_state::IDLE;
    if (!isJumping) Play("Idle");
  }
}

bool AndroidEnemy::IsHostile(const GameObject& piece) const {
  // Its own side's pieces (its piston wave, its drone) fly along the same ray.
  const auto side = SideOf(piece);
  return side && *side != currentTypeObject;
}

void AndroidEnemy::Defend() {
  if (health <= 0) return;
  // A blow, a skill and a teleport end with their clip's last event: a block clip cutting
  // one short would leave it in that state for good (its own frame step has no combo timer
  // to end it). Knocked down, nothing reaches it to block. A stun ends by its own timer.
  if (currentState == type_state::ATTACKING || currentState == type_state::SKILL ||
      currentState == type_state::TELEPORTING || unGetDamageWhileLying)
    return;
  if (!(Rand().Value() < percentUseSpecial)) return;
  restLeft_ = kBlockPose + kBlockRest;
  resting_ = true;
  canDefend = false;
  if (SoundManager* s = SoundManager::Instance.get()) s->MakeMassCharge();
  Play("Defend");
  if (ResultTextControler* sign = ResultTextControler::instance.get())
    sign->ShowInfoText(TypeText::TYPE_DEFEND);
}

void AndroidEnemy::SetCanDefend(float dt) {
  if (!resting_) return;
  const float before = restLeft_;
  restLeft_ -= dt;
  // The block's pose ends in "Idle", unless something else has taken over since.
  if (before > kBlockRest && restLeft_ <= kBlockRest && animator && animator->IsInState("Defend") &&
      health > 0)
    Play("Idle");
  if (restLeft_ <= 0) {
    resting_ = false;
    canDefend = true;
  }
}

void AndroidEnemy::ShowBarier() {
  if (GameObject* b = barier.get()) b->SetActive(true);
}

void AndroidEnemy::HideBarier() {
  if (GameObject* b = barier.get()) b->SetActive(false);
}

void AndroidEnemy::DropShieldIfClipLeft() {
  // The clip sets the protection and shows the barrier, and clears both at its end; a clip
  // that replaces it before then (a blow, a skill, a knock-out) clears them here.
  GameObject* b = barier.get();
  if (!b || !b->activeSelf()) return;
  if (animator && animator->IsInState("Defend")) return;
  HideBarier();
  isImmortal = false;
}

}  // namespace sl
