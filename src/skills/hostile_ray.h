// The rays skills look along and the hostile fighters on them: a fighter's forward view ray,
// a ray from any point, and the fighters of another side that a ray crosses. A friend on
// the ray neither counts nor hides what stands behind it.
#pragma once
#include <vector>

#include "fighter/player_controller.h"
#include "platform/physics_queries.h"

namespace sl {

// The fighter's view ray: from the centre of its body box along its facing, every collider
// crossed, nearest first.
std::vector<RaycastHit2D> ForwardRay(const PlayerController& from, float length);
// Along +x (direction 1) or -x from a point.
std::vector<RaycastHit2D> SideRay(Vec2 origin, int direction, float length);

// The fighter of the first hit whose side differs from side; null when there is none.
PlayerController* FirstHostile(const std::vector<RaycastHit2D>& hits,
                               PlayerController::type_object side);
// The fighter of every such hit, in hit order, once per collider crossed.
std::vector<Ref<PlayerController>> AllHostile(const std::vector<RaycastHit2D>& hits,
                                              PlayerController::type_object side);

}  // namespace sl
