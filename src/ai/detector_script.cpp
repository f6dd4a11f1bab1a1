/*
 * Turns a skill piece entering the trigger into one Teleport call on the linked opponent, then
 * ignores further pieces until Update has run the cooldown down.
 */
#include "ai/detector_script.h"

#include "ai/teleport_enemy.h"
#include "platform/collider2d.h"
#include "skills/caster_side.h"

namespace sl {

SL_DEFINE_COMPONENT(DetectorScript) {
  b.Field("MAX_COOLDOWN", &DetectorScript::MAX_COOLDOWN);
  b.Field("enemy", &DetectorScript::enemy);
  b.Field("hasTeleport", &DetectorScript::hasTeleport);
  b.Field("cooldown", &DetectorScript::cooldown);
}

bool DetectorScript::IsPlayerSkill(const GameObject& obj) {
  if (!obj.CompareTag("Skill")) return false;
  // The side its summoner wrote; a "Skill" object with no skill script has none.
  const auto side = SideOf(obj);
  return side && *side == PlayerController::type_object::PLAYER;
}

void DetectorScript::OnTriggerEnter2D(Collider2D* other) {
  const GameObject* o = other ? other->gameObject() : nullptr;
  if (!o || hasTeleport || !IsPlayerSkill(*o)) return;
  // The cooldown starts whatever Teleport decides: a phantom that fails its chance roll or is
  // stunned is not asked again for MAX_COOLDOWN seconds either.
  cooldown = MAX_COOLDOWN;
  if (TeleportEnemy* e = enemy.get()) e->Teleport();
  hasTeleport = true;
}

void DetectorScript::Update() {
  if (!hasTeleport) return;
  cooldown -= Time::deltaTime();
  if (cooldown < 0) hasTeleport = false;
}

}  // namespace sl
