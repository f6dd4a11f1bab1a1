// The charging punch two fighters share: dust as the run begins, then forward (past the
// stage's edge if nothing stops it) until an enemy is within reach or the time is up, then
// the strike clip, whose frame lands one punch that always knocks back. Each fighter's skill
// class derives from it, gives its dust piece and names its strike; this base is in no class
// table (no data names it), so each skill lists the shared fields with DescribeRush.
#pragma once
#include <string>

#include "skills/rush_strike.h"

namespace sl {

class PunchRush : public RushStrike {
 public:
  std::string atk1AnimationName;

  PunchRush() : RushStrike({.keepToStage = false}) {}

  void ChangeToMove() { BeginRun(); }
  void Strike();

 protected:
  // The SkillHelper piece raised as the run begins.
  int DustPiece() const override = 0;
  const std::string* EndClip() const override { return &atk1AnimationName; }

  // The shared fields and the run's operation, for a skill's class table.
  template <class Skill>
  static void DescribeRush(ClassBuilder<Skill>& b);
};

template <class Skill>
void PunchRush::DescribeRush(ClassBuilder<Skill>& b) {
  DescribeRushFields(b, true);
  b.template Field<std::string>("atk1AnimationName", &Skill::atk1AnimationName);
  b.OpNone("ChangeToMove", [](Skill& s) { s.ChangeToMove(); });
}

}  // namespace sl
