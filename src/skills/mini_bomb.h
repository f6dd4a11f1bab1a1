// A bomblet thrown forward at a random tilt: it flies a moment, hovers, then homes in on the
// point above the nearest hostile fighter it saw when it was made, and explodes on the first
// fighter of the other side it touches. Its timings are made for the time scale `timescale`.
// Once its caster has left the fight it homes in no more.
#pragma once
#include "platform/routine.h"
#include "skills/skill_caster.h"
#include "skills/skill_object.h"

namespace sl {

class MiniBomb : public SkillObject {
  SL_COMPONENT(MiniBomb, SkillObject)
 public:
  float moveSpeed = 0;
  bool hasStop = false;
  float timeMove = 0;       // drawn on the first frame
  float timeExplosion = 0;  // hovering before it homes in
  bool isMoving = false;    // homing in
  float deltaYPosition = 0;
  float timescale = 1;  // above 0; waits are multiplied by it, the flight divided

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  bool hasTarget() const { return hasTarget_; }
  Vec2 targetPoint() const { return targetPoint_; }

 private:
  Routine FlyThenHover();
  float Scale() const { return timescale > 0 ? timescale : 1; }
  Vec2 targetPoint_;
  bool hasTarget_ = false;   // no hostile fighter when it was made: it hovers where it stops
  CasterWatch casterWatch_;  // its caster may leave the fight before it homes in
};

}  // namespace sl
