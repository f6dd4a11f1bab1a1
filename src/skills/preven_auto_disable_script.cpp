/*
 * Looks up the controller by class name on its first frame and enables it; a missing object, class
 * or component leaves everything unchanged.
 */
#include "skills/preven_auto_disable_script.h"

namespace sl {

SL_DEFINE_COMPONENT(PrevenAutoDisableScript) {
  b.Field("gameControler", &PrevenAutoDisableScript::gameControler);
}

void PrevenAutoDisableScript::Start() {
  GameObject* o = gameControler.get();
  const ClassInfo* cls = ClassRegistry::Get().Find("GameController");
  if (!o || !cls) return;
  if (Component* controller = o->GetComponent(*cls)) controller->SetEnabled(true);
}

}  // namespace sl
