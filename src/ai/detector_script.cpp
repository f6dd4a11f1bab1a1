#include "ai/detector_script.h"

#include "ai/teleport_enemy.h"
#include "platform/collider2d.h"
#include "skills/skill_object.h"
#include "skills/skill_object_dont_destroy.h"
#include "skills/skill_object_maregal.h"

namespace sl {

SL_DEFINE_COMPONENT(DetectorScript) {
  b.Field("MAX_COOLDOWN", &DetectorScript::MAX_COOLDOWN);
  b.Field("enemy", &DetectorScript::enemy);
  b.Field("hasTeleport", &DetectorScript::hasTeleport);
  b.Field("cooldown", &DetectorScript::cooldown);
}

bool DetectorScript::IsPlayerSkill(const GameObject& obj) {
  if (!obj.CompareTag("Skill")) return false;
  // The piece's body may sit on a child of the object that carries its script.
  for (const GameObject* o = &obj; o; o = o->parent()) {
    if (const auto* s = o->GetComponent<SkillObject>()) return !s->isSkillOfEnemy;
    if (const auto* s = o->GetComponent<SkillObjectMaregal>())
      return s->skillType == PlayerController::type_object::PLAYER;
    if (const auto* s = o->GetComponent<SkillObjectDontDestroy>()) return !s->isSkillOfEnemy;
    if (o->GetComponent<PlayerController>()) return false;
  }
  return false;
}

void DetectorScript::OnTriggerEnter2D(Collider2D* other) {
  const GameObject* o = other ? other->gameObject() : nullptr;
  if (!o || hasTeleport || !IsPlayerSkill(*o)) return;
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
