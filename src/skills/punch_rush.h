// The charging punch two fighters share: dust as the run begins, then forward (past the
// stage's edge if nothing stops it) until an enemy is within reach or the time is up, then
// the strike clip, whose frame lands one punch that always knocks back. Each fighter's skill
// class derives from it, gives its dust piece and names its strike; this base is in no class
// table (no data names it), so each skill lists the shared fields with DescribeRush.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sl {

class PlayerController;
class SkillHelper;
class UtilSkillHelper;

class PunchRush : public Component {
 public:
  float atkDamage = 0;
  float atkLength = 1;
  float moveSpeed = 0;
  bool isMoving = false;
  std::string atk1AnimationName;
  float MAX_TIME_MOVING = 1;  // seconds of game time
  float currentTimeMoving = 0;
  float hitXForce = 0, hitYForce = 0;

  void Start() override;
  void Update() override;
  void ChangeToMove();
  void Strike();

 protected:
  // The SkillHelper piece raised as the run begins.
  virtual int DustPiece() const = 0;

  // The shared fields, the run's operation and the range check, for a skill's class table.
  template <class Skill>
  static void DescribeRush(ClassBuilder<Skill>& b);

 private:
  PlayerController* Fighter();
  Ref<PlayerController> characterController;
  Ref<UtilSkillHelper> utilSkillHelper;
  Ref<SkillHelper> skillHelper;
};

template <class Skill>
void PunchRush::DescribeRush(ClassBuilder<Skill>& b) {
  // Members of this base, named through the skill's class (the field's type spelled out).
  b.template Field<float>("atkDamage", &Skill::atkDamage);
  b.template Field<float>("atkLength", &Skill::atkLength);
  b.template Field<float>("moveSpeed", &Skill::moveSpeed);
  b.template Field<bool>("isMoving", &Skill::isMoving);
  b.template Field<std::string>("atk1AnimationName", &Skill::atk1AnimationName);
  b.template Field<float>("MAX_TIME_MOVING", &Skill::MAX_TIME_MOVING);
  b.template Field<float>("currentTimeMoving", &Skill::currentTimeMoving);
  b.template Field<float>("hitXForce", &Skill::hitXForce);
  b.template Field<float>("hitYForce", &Skill::hitYForce);
  b.OpNone("ChangeToMove", [](Skill& s) { s.ChangeToMove(); });
  b.CheckValues([](const Skill& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
  });
}

}  // namespace sl
