// The skill loops: the finish comes after the loop's time, but not to a fighter stunned out
// of its skill meanwhile; the object's own loop ends in every state but a stun.
#include "skills/loop_skill.h"

#include <functional>

#include "skill_helper_fixture.h"
#include "skills/mini_skill_combo.h"

namespace sl::test {
namespace {

// Puts two looping components on one fighter template, both with a half-second loop and the same
// state names, and drives them through one table of cases. Each row starts a skill, sends the
// fighter into its loop, disturbs it partway, then reads its clip shortly before and shortly after
// the loop's time. A stun or knock-down has to keep its own clip, while a fighter left alone goes
// on to the finish.
class LoopSkillTest : public SkillHelperStage {
 public:
  void SetUp() override {
    SkillHelperStage::SetUp();
    auto* loop = tmpl->AddComponent<LoopSkill>();
    loop->skillTime = 0.5f;
    loop->loopState = "Loop";
    loop->finishState = "Finish";
    auto* combo = tmpl->AddComponent<MiniSkillCombo>();
    combo->skillTime = 0.5f;
    combo->loopState = "Loop";
    combo->endState = "Finish";
  }
};

TEST_F(LoopSkillTest, TheFinishWaitsForTheLoopAndSkipsAFighterOutOfItsSkill) {
  struct Case {
    const char* name;
    bool mini;
    std::function<void(PlayerController*)> meanwhile;
    const char* expected;
  };
  const auto none = [](PlayerController*) {};
  const auto stun = [](PlayerController* p) { p->GetStunForTime(5); };
  const auto shock = [](PlayerController* p) { p->GetStrongAttack(1); };
  const Case cases[] = {
      {"loop, left alone", false, none, "Finish"},
      {"loop, stunned", false, stun, "Damaged"},
      {"loop, knocked down", false, shock, "Die"},
      {"object's loop, left alone", true, none, "Finish"},
      {"object's loop, stunned", true, stun, "Damaged"},
      {"object's loop, back in idle", true, [](PlayerController* p) { p->ChangeToIdle(); },
       "Finish"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController* p = Spawn(Side::PLAYER, 0);
    Settle();
    StartSkill(p);
    if (c.mini)
      p->GetComponent<MiniSkillCombo>()->ChangeToLoop();
    else
      p->GetComponent<LoopSkill>()->ChangeToLoop();
    EXPECT_EQ(Anim(p), "Loop");
    engine.RunTicks(10);
    c.meanwhile(p);
    // Taken after the disturbance, so one check suits all rows: whatever clip the fighter is in
    // now must still be there just before the time is up.
    const std::string during = Anim(p);
    // At 60 ticks a second the loop lasts 30: 10 + 18 = 28 falls just short of it, and the 4 that
    // follow make 32.
    engine.RunTicks(18);
    EXPECT_EQ(Anim(p), during) << "the loop's time is not up yet";
    engine.RunTicks(4);
    EXPECT_EQ(Anim(p), c.expected);
    Remove(p);
  }
}

}  // namespace
}  // namespace sl::test
