// Which skill slot the AI goes for: the longest reach on a far target when it is ready,
// otherwise any ready slot with equal odds, never one the fighter does not have.
#include <map>

#include "ai_fixture.h"

namespace sl::test {
namespace {

class SkillChoiceTest : public AiStage {
 protected:
  // Call this first in every test: the three pointers stay null until then, and Choose
  // dereferences ai.
  void SetUpDuel(float targetX, int slots = 3) {
    fighter = Spawn(Side::ENEMY, 0);
    target = Spawn(Side::PLAYER, targetX);
    fighter->skillStatus.resize(static_cast<std::size_t>(slots));
    Settle();
    ai = Steer(fighter);
    // The AI's first frame, in which it reads its tuning; the enemy is then set directly.
    engine.Tick();
    ai->enemy = Ref<PlayerController>(target);
  }
  std::map<int, int> Choose(int trials) {
    std::map<int, int> seen;
    for (int i = 0; i < trials; ++i) {
      // A refused change leaves the behaviour as it was, so without this reset the SKILL_ATTACK
      // left by the trial before would hide a refusal.
      ai->current_behaviour = Behaviour::IDLE;
      ai->ChangeToSkillAttack();
      EXPECT_EQ(ai->current_behaviour, Behaviour::SKILL_ATTACK);
      // Slots count from 1 and reaches from 0: slot 3 has its reach at index 2.
      EXPECT_FLOAT_EQ(ai->viewLength, ai->skillViewsLength[ai->indexUsingSkill - 1]);
      ++seen[ai->indexUsingSkill];
    }
    return seen;
  }
  PlayerController* fighter = nullptr;
  PlayerController* target = nullptr;
  AI* ai = nullptr;
};

// Allows four binomial standard deviations plus one: 600 trials at 1/3 expect 200, sd about 11.5,
// so about 47 either way. At p = 1 the sd is 0 and only the one remains.
void ExpectShare(int count, int trials, double p) {
  double sd = std::sqrt(trials * p * (1 - p));
  EXPECT_NEAR(count, trials * p, 4 * sd + 1);
}

TEST_F(SkillChoiceTest, FarTargetAlwaysDrawsTheLongestReadyReach) {
  SetUpDuel(9);  // beyond the longest reach (8)
  for (int slot = 1; slot <= 3; ++slot) Ready(fighter, slot);
  EXPECT_EQ(ai->SmartChooseSkill(), 2);
  EXPECT_EQ(Choose(100), (std::map<int, int>{{3, 100}}));
}

TEST_F(SkillChoiceTest, OtherwiseEveryReadySlotIsEquallyLikely) {
  struct Case {
    const char* name;
    float targetX;
    std::vector<int> ready;
  } cases[] = {
      {"near, all ready", 2, {1, 2, 3}},
      {"near, two ready", 2, {1, 3}},
      {"far, longest reach recovering", 9, {1, 2}},
      {"one ready", 2, {2}},
  };
  SetUpDuel(2);
  const int n = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->gameObject()->transform.SetPosition({c.targetX, 0.8f, 0});
    // The cases share one fighter, so readiness from the case before must be cleared.
    for (int slot = 1; slot <= 3; ++slot) Ready(fighter, slot, false);
    for (int slot : c.ready) Ready(fighter, slot);
    auto seen = Choose(n);
    // Must precede the loop below, where seen[slot] would insert a missing slot with count 0 and
    // change the size.
    EXPECT_EQ(seen.size(), c.ready.size());
    for (int slot : c.ready) ExpectShare(seen[slot], n, 1.0 / static_cast<double>(c.ready.size()));
  }
}

TEST_F(SkillChoiceTest, FewerSlotsThanReachesNeverReadPastTheList) {
  SetUpDuel(2, 1);
  Ready(fighter, 1);
  EXPECT_TRUE(ai->CanUseSkill());
  EXPECT_EQ(Choose(50), (std::map<int, int>{{1, 50}}));
  target->gameObject()->transform.SetPosition({9, 0.8f, 0});  // longest reach is slot 3
  EXPECT_EQ(ai->SmartChooseSkill(), -1);
  // With -1 from the far choice, the draw falls back to the ready slots, here just slot 1.
  EXPECT_EQ(Choose(50), (std::map<int, int>{{1, 50}}));
}

TEST_F(SkillChoiceTest, NothingReadyOrNoTargetMeansNoSkill) {
  SetUpDuel(2);
  EXPECT_FALSE(ai->CanUseSkill());
  // 0 means none here because slots count from 1; SmartChooseSkill gives an index from 0, so its
  // none is -1.
  EXPECT_EQ(ai->GetRandomSkillIndex(), 0);
  ai->current_behaviour = Behaviour::IDLE;
  ai->ChangeToSkillAttack();
  EXPECT_EQ(ai->current_behaviour, Behaviour::IDLE);  // refused
  // With a slot ready, the refusal below can come only from the missing enemy.
  Ready(fighter, 2);
  EXPECT_TRUE(ai->CanUseSkill());
  ai->enemy = Ref<PlayerController>();
  EXPECT_FALSE(ai->CanUseSkill());
  EXPECT_EQ(ai->SmartChooseSkill(), -1);
}

TEST_F(SkillChoiceTest, LongestReachTiesGoToTheFirstSlot) {
  SetUpDuel(2);
  ai->skillViewsLength = {5, 8, 8};
  // Indexes 1 and 2 tie at 8, and the lower one wins.
  EXPECT_EQ(ai->GetIndexOfFartestSkill(), 1);
  EXPECT_FLOAT_EQ(ai->GetMaxSkillViewLength(), 8);
  ai->skillViewsLength.clear();
  EXPECT_EQ(ai->GetIndexOfFartestSkill(), -1);
  EXPECT_EQ(ai->SmartChooseSkill(), -1);
}

}  // namespace
}  // namespace sl::test
