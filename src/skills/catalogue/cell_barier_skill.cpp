#include "skills/catalogue/cell_barier_skill.h"

#include "fighter/player_controller.h"
#include "platform/animator.h"
#include "platform/rigidbody2d.h"

namespace sl {

SL_DEFINE_COMPONENT(CellBarierSkill) {
  b.Field("newXPos", &CellBarierSkill::newXPos);
  b.Field("newYPos", &CellBarierSkill::newYPos);
  b.Field("origionalX", &CellBarierSkill::origionalX);
  b.Field("origionalY", &CellBarierSkill::origionalY);
  b.Field("deltaTime", &CellBarierSkill::deltaTime);
  b.Op("Teleport", &CellBarierSkill::Teleport);
}

void CellBarierSkill::Teleport() {
  gameObject()->transform.SetPosition({newXPos, newYPos, 0});
  // Hangs there: no gravity, no pushes.
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Kinematic);
  StartRoutine(ComeBack());
}

Routine CellBarierSkill::ComeBack() {
  co_await Wait(deltaTime);
  gameObject()->transform.SetPosition({origionalX, origionalY, 0});
  // A fighter stunned or knocked out up there keeps that reaction: the clip would stand it up.
  const auto* fighter = GetComponent<PlayerController>();
  const bool free = !fighter || (fighter->health > 0 && !fighter->IsStun());
  if (auto* animator = GetComponent<Animator>(); animator && free) animator->Play("Teleport");
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Dynamic);
}

}  // namespace sl
