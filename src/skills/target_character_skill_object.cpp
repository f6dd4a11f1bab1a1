#include "skills/target_character_skill_object.h"

#include <algorithm>

#include "platform/animator.h"
#include "skills/skill_caster.h"
#include "skills/skill_check.h"
#include "skills/skill_motion.h"

namespace sl {

SL_DEFINE_COMPONENT(TargetCharacterSkillObject) {
  b.Field("isMoving", &TargetCharacterSkillObject::isMoving)
      .Field("moveSpeed", &TargetCharacterSkillObject::moveSpeed)
      .Field("deltaX", &TargetCharacterSkillObject::deltaX)
      .Field("deltaYTarget", &TargetCharacterSkillObject::deltaYTarget)
      .Field("explosionName", &TargetCharacterSkillObject::explosionName);
  b.CheckValues([](const TargetCharacterSkillObject& t, std::vector<ClassInfo::ValueFault>& out) {
    if (!(t.deltaX >= 0))
      out.push_back({"deltaX", "deltaX is " + ShownNumber(t.deltaX) + "; it must be 0 or more"});
    if (!(t.moveSpeed > 0))
      out.push_back({"moveSpeed", "moveSpeed is " + ShownNumber(t.moveSpeed) +
                                      "; it must be above 0 to reach its aim"});
  });
}

// Its own first frame: the common one's animator stays empty.
void TargetCharacterSkillObject::Start() {
  casterWatch_.Begin(caster);
  targetTransform = Ref<PlayerController>(
      NearestLivingHostile(gameObject()->transform.position().xy(), skillType));
}

void TargetCharacterSkillObject::Arrive() {
  isMoving = false;
  if (Animator* a = GetComponent<Animator>()) a->Play(explosionName);  // repeats leave it running
}

void TargetCharacterSkillObject::Update() {
  PlayerController* target = targetTransform.get();
  if (!target || casterWatch_.Lost()) {
    // Nobody to fly at, the target removed on the way, or its caster out of the fight: end here.
    Arrive();
    return;
  }
  const Vec3 p = target->gameObject()->transform.position();
  const Vec2 aim{p.x, p.y + deltaYTarget};
  Transform& t = gameObject()->transform;
  const float d = Vec2::Distance(t.position().xy(), aim);
  if (d > deltaX && isMoving) {
    // Never closer than deltaX: the last step stops on the circle around the aim.
    const float step = moveSpeed * Time::deltaTime();
    MoveTowards(t, aim, std::min(step, d - deltaX));
    if (step < d - deltaX) return;
  }
  Arrive();
}

}  // namespace sl
