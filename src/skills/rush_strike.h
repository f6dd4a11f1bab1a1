// The rush-then-strike skills' shell, on the run of rush_step.h: the run switched on once
// (raising the skill's dust piece or playing its run clip), one step a frame while the fighter
// is in its skill (out of it by any means, a hit, a landing, a knock-out, the run stops with
// it), the end action of a run that timed out or reached an enemy, and the blow on the first
// enemy in reach. Each skill keeps its own class table (the shared fields through
// DescribeRushFields), clip names and end action; this base is in no class table.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"
#include "skills/rush_step.h"

namespace sl {

class PlayerController;
class SkillHelper;
class UtilSkillHelper;

class RushStrike : public Component {
 public:
  float atkDamage = 0;
  float atkLength = 1;  // the reach, in units
  float moveSpeed = 0;  // units per second
  bool isMoving = false;
  float MAX_TIME_MOVING = 1;  // seconds of game time
  float currentTimeMoving = 0;
  float hitXForce = 0, hitYForce = 0;  // the knock-back of a strong blow

  void Start() override;
  void Update() override;

 protected:
  struct Style {
    bool keepToStage = true;  // held between the stage's walking limits
  };
  explicit RushStrike(Style style) : style_(style) {}

  // Switches the run on, once: the dust piece, then the run clip, where the skill has them.
  void BeginRun();
  virtual int DustPiece() const { return -1; }  // -1: none
  virtual const std::string* RunClip() const { return nullptr; }
  // A run that timed out or reached an enemy has stopped: by default the end clip plays.
  virtual void RunEnded(PlayerController& fighter, RushOutcome outcome);
  virtual const std::string* EndClip() const { return nullptr; }

  void PlayClip(const std::string& clip);
  // The first hostile fighter in reach takes the blow (a strong one knocked back by the hit
  // forces); false when there is none.
  bool StrikeFirst(bool strong);
  // Found on first use: an animation event may come before this script's first frame.
  PlayerController* Fighter();

  // The shared fields and the reach's range check, for a skill's class table. isMoving is a
  // data field only where the skill's clips switch the run by a flag.
  template <class Skill>
  static void DescribeRushFields(ClassBuilder<Skill>& b, bool isMovingIsData);

  Ref<PlayerController> characterController;
  Ref<UtilSkillHelper> utilSkillHelper;
  Ref<SkillHelper> skillHelper;

 private:
  Style style_;
};

template <class Skill>
void RushStrike::DescribeRushFields(ClassBuilder<Skill>& b, bool isMovingIsData) {
  // Members of this base, named through the skill's class (the field's type spelled out).
  b.template Field<float>("atkDamage", &Skill::atkDamage);
  b.template Field<float>("atkLength", &Skill::atkLength);
  b.template Field<float>("moveSpeed", &Skill::moveSpeed);
  if (isMovingIsData) b.template Field<bool>("isMoving", &Skill::isMoving);
  b.template Field<float>("MAX_TIME_MOVING", &Skill::MAX_TIME_MOVING);
  b.template Field<float>("currentTimeMoving", &Skill::currentTimeMoving);
  b.template Field<float>("hitXForce", &Skill::hitXForce);
  b.template Field<float>("hitYForce", &Skill::hitYForce);
  b.CheckValues([](const Skill& v, std::vector<ClassInfo::ValueFault>& out) {
    if (v.atkLength < 0) out.push_back({"atkLength", "atkLength must be 0 or more (the reach)"});
  });
}

}  // namespace sl
