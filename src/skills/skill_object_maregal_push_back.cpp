/*
 * Picks its target once, in Start, and applies the force only when the PushBack op is called, so a
 * fighter who comes nearer in between is not pushed instead.
 */
#include "skills/skill_object_maregal_push_back.h"

#include "platform/rigidbody2d.h"
#include "skills/skill_caster.h"

namespace sl {

SL_DEFINE_COMPONENT(SkillObjectMaregalPushBack) {
  b.Field("xForce", &SkillObjectMaregalPushBack::xForce)
      .Field("yForce", &SkillObjectMaregalPushBack::yForce);
  b.Op("PushBack", &SkillObjectMaregalPushBack::PushBack);
}

void SkillObjectMaregalPushBack::Start() {
  // Called explicitly because this override replaces the common first frame.
  SkillObjectMaregal::Start();
  target_ = Ref<PlayerController>(
      NearestLivingHostile(gameObject()->transform.position().xy(), skillType));
}

void SkillObjectMaregalPushBack::PushBack() {
  PlayerController* f = target_.get();  // gone or never there: no push
  if (!f) return;
  if (Rigidbody2D* body = f->rig2d.get()) body->AddForce({xForce, yForce});
}

}  // namespace sl
