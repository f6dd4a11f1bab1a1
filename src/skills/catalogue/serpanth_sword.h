// Serpanth's flying sword: flies along its facing until it touches a hostile fighter, cuts it
// at once, settles deltaX past it along its flight and plays its cut clip (atkName), whose
// frames strike along its ray. It never clashes with other skills.
#pragma once
#include <string>

#include "skills/skill_object_maregal.h"

namespace sl {

class SerpanthSword : public SkillObjectMaregal {
  SL_COMPONENT(SerpanthSword, SkillObjectMaregal)
 public:
  std::string atkName;
  bool isMoving = false;
  float deltaX = 0;  // along the flight: positive settles beyond the struck fighter

  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  void CastAttack(int isStrongAtk) override;
  void ChangeToAtk();
};

}  // namespace sl
