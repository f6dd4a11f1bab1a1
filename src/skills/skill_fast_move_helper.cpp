/*
 * Each frame of a dash runs in a fixed order: step along the facing, clamp to the stage, then cast
 * a ray and mark the hostile fighters on it. The clamp comes first so that the ray starts from
 * where the object really ends up. A mark is a spark and a sound; health is untouched.
 */
#include "skills/skill_fast_move_helper.h"

#include "fighter/player_controller.h"
#include "skills/caster_side.h"
#include "skills/hostile_ray.h"
#include "skills/struck_fighter_effects.h"
#include "sound/maregal_sound_manager.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillFastMoveHelper) {
  using H = SkillFastMoveHelper;
  b.Field("isMoving", &H::isMoving);
  b.Field("moveSpeed", &H::moveSpeed);
  b.Field("rayLength", &H::rayLength);
  b.Field("rayOrigionl", &H::rayOrigionl);
  b.CheckValues([](const H& h, std::vector<ClassInfo::ValueFault>& out) {
    if (h.rayLength < 0) out.push_back({"rayLength", "rayLength must be 0 or more"});
  });
}

void SkillFastMoveHelper::Update() {
  if (!isMoving) return;
  Transform& t = gameObject()->transform;
  const int direction = t.eulerAngles().y == 0 ? 1 : -1;
  Vec3 p = t.position();
  p.x += static_cast<float>(direction) * moveSpeed * Time::deltaTime();
  t.SetPosition(p);
  // A fighter's dash stops at the stage's walking limits.
  if (const auto* fighter = GetComponent<PlayerController>()) {
    const PlayerController::StageSpan stage = fighter->StageLimits();
    // With minX at -8, a step that lands on -8.3 is put back to -8; y and z stay as they were.
    if (p.x < stage.minX || p.x > stage.maxX)
      t.SetPosition({p.x < stage.minX ? stage.minX : stage.maxX, p.y, p.z});
  }
  // On a fighter its side decides; on a skill object, the side its summoner gave it.
  const auto side = SideOf(*gameObject());
  // Without a side nobody can be told friend from foe, so the object still moves but marks
  // nothing.
  if (!side) return;
  const GameObject* origin = rayOrigionl ? rayOrigionl.get() : gameObject();
  hits = SideRay(origin->transform.position().xy(), direction, rayLength);
  for (auto& target : AllHostile(hits, *side)) {
    if (!target) continue;
    if (SpecialEffectsHelper* fx = SpecialEffectsHelper::Instance.get())
      fx->GenRandomSkillEffect(target->gameObject());
    if (MaregalSoundManager* sound = MaregalSoundManager::Instance.get())
      sound->MakeNormalHitSound();
  }
}

}  // namespace sl
