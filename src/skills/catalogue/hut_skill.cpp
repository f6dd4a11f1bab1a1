/*
 * While isActive is set, Update casts a fresh ray each frame, stuns the living hostile fighters on
 * it and moves them a step closer by setting their positions directly. Nothing carries over
 * between frames except the switch, which this code only ever clears.
 */
#include "skills/catalogue/hut_skill.h"

#include <algorithm>

#include "fighter/player_controller.h"
#include "skills/caster_side.h"
#include "skills/hostile_ray.h"

namespace sl {

SL_DEFINE_COMPONENT(HutSkill) {
  b.Field("rayLength", &HutSkill::rayLength)
      .Field("isActive", &HutSkill::isActive)
      .Field("hutSpeed", &HutSkill::hutSpeed)
      .Field("minDistance", &HutSkill::minDistance)
      .Field("stunTime", &HutSkill::stunTime);
  b.CheckValues([](const HutSkill& h, std::vector<ClassInfo::ValueFault>& out) {
    if (h.rayLength < 0) out.push_back({"rayLength", "must be 0 or more"});
    if (h.minDistance < 0) out.push_back({"minDistance", "must be 0 or more"});
  });
}

void HutSkill::Update() {
  if (!isActive) return;
  // A carrier without a PlayerController has no skill to lose, so its pull lasts until isActive is
  // cleared elsewhere.
  auto* carrier = GetComponent<PlayerController>();
  // Interrupted: a stunned or fallen carrier lets go at once.
  if (carrier && !carrier->IsUsingSkill()) {
    isActive = false;
    return;
  }
  const std::optional<PlayerController::type_object> side = SideOf(*gameObject());
  if (!side) return;
  const Transform& own = gameObject()->transform;
  const int facing = own.eulerAngles().y == 0 ? 1 : -1;
  const Vec2 from = own.position().xy();
  hits = SideRay(from, facing, rayLength);
  std::vector<const PlayerController*> pulled;  // once each, whatever colliders the ray crossed
  for (const Ref<PlayerController>& victim : AllHostile(hits, *side)) {
    if (!victim || victim->gameObject() == gameObject() || victim->health <= 0) continue;
    if (std::find(pulled.begin(), pulled.end(), victim.get()) != pulled.end()) continue;
    pulled.push_back(victim.get());
    // Fighters that are lying or unshockable skip the stun but are still drawn in.
    if (!victim->unGetDamageWhileLying && !victim->unShockable) victim->GetStunForTime(stunTime);
    if (!victim) continue;
    Transform& t = victim->gameObject()->transform;
    Vec3 p = t.position();
    // Distance ahead of the carrier, positive on either facing.
    const float gap = (p.x - from.x) * static_cast<float>(facing);
    // With speed 5, a 0.1 s frame and minDistance 0.9, a victim at gap 2 moves to 1.5, 1.0, then
    // 0.9.
    const float step = std::min(hutSpeed * Time::deltaTime(), gap - minDistance);
    // A victim already nearer than minDistance gives a negative step; skipping it keeps the pull
    // from pushing it away.
    if (step <= 0) continue;
    p.x -= static_cast<float>(facing) * step;
    t.SetPosition(p);
  }
}

}  // namespace sl
