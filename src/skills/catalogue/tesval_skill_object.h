// Tesval's beam: three segments (start, middle, head) that grow forward from her hands by
// `speed` every frame at time scale 1 (a paused game holds it), the middle stretching with
// its back edge kept in place and the head riding on the front, until `maxSize`. The
// segments do the hitting for the caster's side. Her skill cut short breaks the beam; the
// beam gone (at full length, or broken) ends her skill.
#pragma once
#include "skills/skill_object_maregal.h"
#include "skills/skill_session.h"

namespace sl {

class TesvalSkillObject : public SkillObjectMaregal {
  SL_COMPONENT(TesvalSkillObject, SkillObjectMaregal)
 public:
  float currentSize = 0;
  float startWidth = 0;  // the middle's world width at creation; never 0 (checked at load)
  float speed = 0;       // growth per frame at time scale 1
  Ref<GameObject> origionPosition;
  float maxSize = 0;
  Ref<GameObject> tesvalStart, tesvalMid, tesvalEnd;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D*) override {}  // the segments hit
  void OnBecameInvisible() override;
  void OnDisable() override;

 private:
  bool hadCaster_ = false;
  SkillSession session_;  // her skill the beam is held in
};

// The middle segment's world width, which the stretch divides by: 0 when it has no box.
float BeamMiddleWidth(const GameObject& mid);

}  // namespace sl
