/*
 * Makes a copy of one template for either of two operations, which differ only in the component of
 * the copy that receives the fighter as its parent. Sumon does the shared work of checking,
 * creating and recording the caster.
 */
#include "skills/catalogue/sumon_mirror_script.h"

#include "fighter/player_controller.h"
#include "skills/catalogue/ice_mirror.h"
#include "skills/catalogue/pupet1.h"
#include "skills/skill_caster.h"

namespace sl {

SL_DEFINE_COMPONENT(SumonMirrorScript) {
  b.Field("sumonObject", &SumonMirrorScript::sumonObject)
      .Field("sumonPoint", &SumonMirrorScript::sumonPoint);
  b.Op("SumonMirrorObject", &SumonMirrorScript::SumonMirrorObject)
      .Op("SumonPupetObject", &SumonMirrorScript::SumonPupetObject);
}

GameObject* SumonMirrorScript::Sumon() {
  auto* fighter = GetComponent<PlayerController>();
  // An object without a PlayerController may still summon; only a fighter whose skill is no longer
  // in use is refused. Without a fighter, both the recorded caster and the parent passed on are
  // null.
  if (!sumonObject || !sumonPoint || (fighter && !fighter->IsUsingSkill())) return nullptr;
  const Transform& at = sumonPoint->transform;
  GameObject* copy = Engine::Current().Instantiate(*sumonObject, at.position(), at.eulerAngles());
  RecordCaster(*copy, fighter);
  return copy;
}

void SumonMirrorScript::SumonMirrorObject() {
  GameObject* copy = Sumon();
  if (!copy) return;
  if (auto* mirror = copy->GetComponent<IceMirror>())
    mirror->SetParentObject(GetComponent<PlayerController>());
}

void SumonMirrorScript::SumonPupetObject() {
  GameObject* copy = Sumon();
  if (!copy) return;
  if (auto* pupet = copy->GetComponent<Pupet1>())
    pupet->SetParentObject(GetComponent<PlayerController>());
}

}  // namespace sl
