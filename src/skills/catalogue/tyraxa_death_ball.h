// Tyrax's death ball: charged at his hands (template speeds, 0 for a standing charge), then
// launched by its own clip at its flight speeds. It blasts the first hostile fighter it
// meets with a strong hit, or bursts against a hostile skill and takes it along (whichever
// of the two started the clash). A ball
// still charging when its caster's skill is cut short fizzles out; one that goes while
// charging (burst by a hostile skill) ends his skill.
#pragma once
#include <string>

#include "skills/skill_object_maregal.h"
#include "skills/skill_session.h"

namespace sl {

class TyraxaDeathBall : public SkillObjectMaregal {
  SL_COMPONENT(TyraxaDeathBall, SkillObjectMaregal)
 public:
  std::string moveState;  // the flying ball's state
  float movingSpeedX = 0, movingSpeedY = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnDisable() override;
  void ChangeToMove();
  // Exploded by a hostile skill that started the clash: it bursts and is gone as well.
  void ChangeToExplosion() override;

  bool launched() const { return launched_; }

 private:
  bool launched_ = false;
  bool hadCaster_ = false;
  SkillSession session_;  // the caster's skill the charge belongs to
  bool spent_ = false;    // gone at its first blast; a second contact that frame does nothing
};

}  // namespace sl
