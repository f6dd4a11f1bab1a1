// What the behaviour machine looks at: the view ray, where the target stands, and which
// skill slot to use.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/ai.h"
#include "fighter/player_controller.h"
#include "fighter/skill_status.h"
#include "platform/collider2d.h"
#include "platform/debug_lines.h"

namespace sl {

namespace {
float X(const PlayerController& p) { return p.gameObject()->transform.position().x; }
}  // namespace

// The ray is level and starts from the collider's centre, or from the object's position when there
// is no collider.
std::vector<RaycastHit2D> AI::CastView() const {
  Vec2 origin = box2D ? box2D->bounds().center() : gameObject()->transform.position().xy();
  Vec2 direction{GetIntDirection() == 1 ? 1.0f : -1.0f, 0};
  Debug::DrawRay(origin, direction * viewLength, kDiagnosticRed);
  return Physics2D::RaycastAll(origin, direction, viewLength);
}

// Follows the order of the hits and skips objects that are no fighter as well as fighters of its
// own side. Without its own controller there is no side to compare, so the answer is null.
PlayerController* AI::FirstOpponentIn(const std::vector<RaycastHit2D>& hits) const {
  const PlayerController* self = characterController.get();
  if (!self) return nullptr;
  for (const RaycastHit2D& hit : hits) {
    GameObject* obj = hit.gameObject();
    auto* fighter = obj ? obj->GetComponent<PlayerController>() : nullptr;
    if (fighter && fighter->currentTypeObject != self->currentTypeObject) return fighter;
  }
  return nullptr;
}

// Wider than FirstOpponentIn: a hit that is no fighter also counts. SkillAttackStep uses the
// difference to tell an opponent from an obstacle. Without its own controller, any hit at all
// counts.
bool AI::SeesBeyondOwnSide(const std::vector<RaycastHit2D>& hits) const {
  const PlayerController* self = characterController.get();
  for (const RaycastHit2D& hit : hits) {
    GameObject* obj = hit.gameObject();
    auto* fighter = obj ? obj->GetComponent<PlayerController>() : nullptr;
    if (!fighter || !self || fighter->currentTypeObject != self->currentTypeObject) return true;
  }
  return false;
}

bool AI::IsHitPlayer(const std::vector<RaycastHit2D>& hits) const {
  return FirstOpponentIn(hits) != nullptr;
}

// Both comparisons are strict, so a target at the same x is never behind and cannot set off a
// turn.
bool AI::IsPlayerBehind() const {
  const PlayerController* self = characterController.get();
  const PlayerController* target = enemy.get();
  if (!self || !target) return false;
  return faceRight ? X(*target) < X(*self) : X(*target) > X(*self);
}

// Equal x counts as right. False can also mean that either fighter is missing, not just that the
// target is to the left.
bool AI::IsEnemyToRight() const {
  const PlayerController* self = characterController.get();
  const PlayerController* target = enemy.get();
  return self && target && X(*target) >= X(*self);
}

bool AI::HasTouchEdgeScreen() const {
  float x = gameObject()->transform.position().x;
  return x <= minX || x >= maxX;
}

// Measures in both axes: 3 across and 4 up is 5. Infinity for a missing target makes every "nearer
// than" test fail.
float AI::CaculateDistanceFromPlayer() const {
  const PlayerController* target = enemy.get();
  if (!target) return std::numeric_limits<float>::infinity();
  Vec2 d =
      target->gameObject()->transform.position().xy() - gameObject()->transform.position().xy();
  return std::hypot(d.x, d.y);
}

// Without a controller the facing comes from the yaw: exactly 0 is right, anything else is left.
int AI::GetIntDirection() const {
  if (const PlayerController* pc = characterController.get()) return pc->GetIntDirection();
  return gameObject()->transform.eulerAngles().y == 0 ? 1 : -1;
}

// ---- skill slots ----

bool AI::IsSlotReady(int slot) const {
  // Slots count from 1 and the list from 0, so slot 0, the "none ready" answer of
  // GetRandomSkillIndex, is never ready.
  if (slot < 1 || static_cast<std::size_t>(slot) > skills.size()) return false;
  const SkillStatus* status = skills[slot - 1].get();
  return status && status->canUseSkill;
}

float AI::SkillViewLength(int slot) const {
  // A slot without a length of its own uses the plain attack's.
  if (slot < 1 || static_cast<std::size_t>(slot) > skillViewsLength.size()) return attackViewLength;
  return skillViewsLength[slot - 1];
}

bool AI::SkillWaitsForStillTarget(int slot) const {
  if (slot < 1 || static_cast<std::size_t>(slot) > skillWaitPlayerIdle.size()) return false;
  return skillWaitPlayerIdle[slot - 1] != 0;
}

int AI::GetRandomSkillIndex() const {
  // Uniform over the ready slots the fighter has: the same odds as redrawing among all
  // slots until a ready one comes up, without reading past a short list.
  std::vector<int> ready;
  // Collects slot numbers, not list positions: with slots 2 and 3 ready, the draw picks position 0
  // or 1 and returns 2 or 3. No ready slot gives 0.
  for (std::size_t slot = 1; slot <= skills.size(); ++slot)
    if (IsSlotReady(static_cast<int>(slot))) ready.push_back(static_cast<int>(slot));
  if (ready.empty()) return 0;
  return ready[static_cast<std::size_t>(Rand().Range(0, static_cast<int>(ready.size())))];
}

// Returns a list position counted from 0, or -1 for no choice, unlike the slot number of
// GetRandomSkillIndex. With view lengths 3, 7 and 5, a target 8 away gives position 1 if slot 2 is
// ready; a target 6 away gives -1.
int AI::SmartChooseSkill() const {
  if (!enemy) return -1;
  if (CaculateDistanceFromPlayer() < GetMaxSkillViewLength()) return -1;
  int farthest = GetIndexOfFartestSkill();
  return farthest >= 0 && IsSlotReady(farthest + 1) ? farthest : -1;
}

float AI::GetMaxSkillViewLength() const {
  if (skillViewsLength.empty()) return 0;
  return *std::max_element(skillViewsLength.begin(), skillViewsLength.end());
}

// An empty list gives -1, which SmartChooseSkill tests before it adds 1 to get a slot.
int AI::GetIndexOfFartestSkill() const {
  if (skillViewsLength.empty()) return -1;
  auto it = std::max_element(skillViewsLength.begin(), skillViewsLength.end());  // first wins
  return static_cast<int>(it - skillViewsLength.begin());
}

}  // namespace sl
