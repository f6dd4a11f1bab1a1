// Which side a fighter or skill object fights for, and the step every summoner takes: what it
// places, shows or creates fights for the caster's side, whatever its template says, so one
// template serves both sides.
#pragma once
#include <optional>

#include "fighter/player_controller.h"

namespace sl {

// The side of the fighter on obj or above it, else of the skill object or damage zone on it or
// above it; none for an object that carries neither.
std::optional<PlayerController::type_object> SideOf(const GameObject& obj);

// Writes side into every skill object on piece and below it (skillType, and isSkillOfEnemy
// for the tag-based ones and the damage zones).
void GiveSide(GameObject& piece, PlayerController::type_object side);

}  // namespace sl
