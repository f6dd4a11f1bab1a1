#include "skills/catalogue/duvant_skill_helper.h"

#include "fighter/player_controller.h"
#include "platform/rigidbody2d.h"

namespace sl {

SL_DEFINE_COMPONENT(DuvantSkillHelper) {
  b.Field("deltaX", &DuvantSkillHelper::deltaX);
  b.Field("deltaY", &DuvantSkillHelper::deltaY);
  b.Op("JumpToPosition", &DuvantSkillHelper::JumpToPosition);
  b.Op("JumpToStartPosition", &DuvantSkillHelper::JumpToStartPosition);
}

void DuvantSkillHelper::MoveBy(float dx, float dy) {
  Transform& t = gameObject()->transform;
  const Vec3 p = t.position();
  t.SetPosition({p.x + dx, p.y + dy, 0});
}

void DuvantSkillHelper::JumpToPosition() {
  MoveBy(deltaX, deltaY);
  // On a fighter the hop lasts as long as its skill: a stun meanwhile lets it fall.
  if (auto* fighter = GetComponent<PlayerController>())
    fighter->FreezeOwnBody(RigidbodyType2D::Kinematic);
  else if (auto* body = GetComponent<Rigidbody2D>())
    body->SetBodyType(RigidbodyType2D::Kinematic);
}

void DuvantSkillHelper::JumpToStartPosition() { MoveBy(-deltaX, -deltaY); }

}  // namespace sl
