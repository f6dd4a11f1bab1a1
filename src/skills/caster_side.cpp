/*
 * Reads the side from one object and writes it onto another. SideOf walks up towards the root and
 * GiveSide walks down through the children, so a summoner can pass the side found above it to what
 * it places.
 */
#include "skills/caster_side.h"

#include "skills/skill_object.h"
#include "skills/skill_object_dont_destroy.h"
#include "skills/skill_object_maregal.h"

namespace sl {

using Side = PlayerController::type_object;

// The nearest object up the chain that carries a side decides.
std::optional<Side> SideOf(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent()) {
    // Within one object the order of these tests decides: a fighter's own side wins over a skill
    // component beside it.
    if (const auto* fighter = o->GetComponent<PlayerController>())
      return fighter->currentTypeObject;
    if (const auto* skill = o->GetComponent<SkillObjectMaregal>()) return skill->skillType;
    if (const auto* skill = o->GetComponent<SkillObject>())
      return skill->isSkillOfEnemy ? Side::ENEMY : Side::PLAYER;
    if (const auto* zone = o->GetComponent<SkillObjectDontDestroy>())
      return zone->isSkillOfEnemy ? Side::ENEMY : Side::PLAYER;
  }
  return std::nullopt;
}

void GiveSide(GameObject& piece, Side side) {
  for (auto* skill : piece.GetComponents<SkillObjectMaregal>()) skill->skillType = side;
  for (auto* skill : piece.GetComponents<SkillObject>())
    skill->isSkillOfEnemy = side == Side::ENEMY;
  for (auto* zone : piece.GetComponents<SkillObjectDontDestroy>())
    zone->isSkillOfEnemy = side == Side::ENEMY;
  for (const auto& child : piece.children()) GiveSide(*child, side);
}

}  // namespace sl
