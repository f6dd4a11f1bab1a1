#include "skills/summon_on_enemy.h"

#include <algorithm>

#include "skills/hostile_ray.h"
#include "skills/skill_caster.h"

namespace sl {

GameObject* SummonOnEnemy(PlayerController& caster, const GameObject& tmpl, float maxRange,
                          float deltaY) {
  if (!caster.IsUsingSkill() || !Engine::HasCurrent()) return nullptr;
  const Transform& own = caster.gameObject()->transform;
  const Vec3 from = own.position();
  float x = from.x + static_cast<float>(caster.GetIntDirection()) * maxRange;
  // In the air or not, the piece goes to the opponent's x; its height stays the caster's.
  if (const PlayerController* enemy =
          FirstHostile(ForwardRay(caster, maxRange), caster.currentTypeObject))
    x = enemy->gameObject()->transform.position().x;
  const PlayerController::StageSpan stage = caster.StageLimits();
  x = std::clamp(x, stage.minX, stage.maxX);
  GameObject* copy =
      Engine::Current().Instantiate(tmpl, {x, from.y + deltaY, 0}, own.eulerAngles());
  RecordCaster(*copy, &caster);
  return copy;
}

}  // namespace sl
