// Gumra's stretching leg: a kick that reaches out one stretch (deltaXMove, along the way it
// faces) each time its clip calls Move. A piece tagged for the other side that it touches
// is told "GetDamage"; its blows on fighters come from the side-based part it carries. It
// goes when its caster's skill ends or is cut short, or when it leaves the screen.
#pragma once
#include "skills/skill_object.h"
#include "skills/skill_session.h"

namespace sl {

class GumraLeg : public SkillObject {
  SL_COMPONENT(GumraLeg, SkillObject)
 public:
  float deltaXMove = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void Move();

 private:
  SkillSession session_;
  bool tied_ = false;
};

}  // namespace sl
