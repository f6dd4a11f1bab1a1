/*
 * Casts the rays that skills look along and filters their hits down to fighters of another side.
 * Both filters share HostileAt, so they agree on who counts as hostile.
 */
#include "skills/hostile_ray.h"

namespace sl {

std::vector<RaycastHit2D> ForwardRay(const PlayerController& from, float length) {
  return from.CastView(length);
}

// A direction other than 1, 0 included, looks along -x.
std::vector<RaycastHit2D> SideRay(Vec2 origin, int direction, float length) {
  return Physics2D::RaycastAll(origin, {direction == 1 ? 1.0f : -1.0f, 0}, length);
}

namespace {
// Looks for the fighter on the hit object itself; an object without one gives null and is passed
// over like a friend.
PlayerController* HostileAt(const RaycastHit2D& hit, PlayerController::type_object side) {
  GameObject* obj = hit.gameObject();
  auto* fighter = obj ? obj->GetComponent<PlayerController>() : nullptr;
  return fighter && fighter->currentTypeObject != side ? fighter : nullptr;
}
}  // namespace

// Keeps to the order of hits, so it finds the nearest opponent only if the list is sorted nearest
// first.
PlayerController* FirstHostile(const std::vector<RaycastHit2D>& hits,
                               PlayerController::type_object side) {
  for (const RaycastHit2D& hit : hits)
    if (PlayerController* fighter = HostileAt(hit, side)) return fighter;
  return nullptr;
}

std::vector<Ref<PlayerController>> AllHostile(const std::vector<RaycastHit2D>& hits,
                                              PlayerController::type_object side) {
  std::vector<Ref<PlayerController>> out;
  for (const RaycastHit2D& hit : hits)
    if (PlayerController* fighter = HostileAt(hit, side)) out.emplace_back(fighter);
  return out;
}

}  // namespace sl
