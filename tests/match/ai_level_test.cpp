// Difficulty levels through the real spawner and AI: the stored level decides how the
// opponents play, normal is the tuning as it stands, and the catalogue's faults are named.
#include "ai/ai_level.h"

#include "ai/ai.h"
#include "ai/autoplay.h"
#include "ai/defend_ai.h"
#include "fighter/input_controller.h"
#include "match/battle_harness.h"

namespace sl::test {

class AiLevelTest : public BattleHarness {};

TEST_F(AiLevelTest, HardGuardsMoreThanEasy) {
  // What the stored level gives the opponent through the real spawner: a surer guard and
  // shorter pauses at hard. Counting guards over whole matches is too thin a measure now
  // that skills end most matches before many blows are left to guard.
  float guard[3] = {}, idle[3] = {};
  for (int level : {0, 2}) {
    Open(11);
    store->SetInt("aiLevel", level);
    Solo(0, 2);
    spawner()->StartGame();
    Ticks(2);
    guard[level] = Enemy(0)->GetComponent<DefendAI>()->percentDefend;
    idle[level] = Enemy(0)->GetComponent<AI>()->IDLE_COOLDOWN;
  }
  EXPECT_GT(guard[2], guard[0]);
  EXPECT_LT(idle[2], idle[0]);
}

// The pause panel names the level the opponents really apply, a stored value outside the
// range included.
TEST_F(AiLevelTest, ThePausePanelNamesTheLevelTheMatchPlaysAt) {
  const struct {
    int stored;
    const char* name;
    const char* label;
  } cases[] = {{0, "easy", "COMPUTER: EASY"},
               {2, "hard", "COMPUTER: HARD"},
               {7, "hard", "COMPUTER: HARD"},
               {-3, "easy", "COMPUTER: EASY"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Open(11);
    store->SetInt("aiLevel", c.stored);
    Solo(0, 2);
    spawner()->StartGame();
    Ticks(2);
    EXPECT_EQ(AiLevels::Active().name, c.name);
    Press("Canvas/PauseBtn");
    Ticks(1);
    EXPECT_EQ(TextAt("Canvas/PausePanel/ComputerLevel"), c.label);
  }
}

TEST_F(AiLevelTest, NormalLeavesTheTuningAsItStands) {
  std::string error;
  std::optional<AiLevels> levels = AiLevels::Load(error);
  ASSERT_TRUE(levels) << error;
  const AiLevel& normal = levels->levels[AiLevels::kNormal];
  std::optional<AiInfoContainer> tuning = AiInfoContainer::Load("characterInfo", error);
  ASSERT_TRUE(tuning) << error;
  EXPECT_EQ(ApplyLevel(tuning->aiInfo, normal), tuning->aiInfo);
  EXPECT_FLOAT_EQ(LevelGuardChance(0.37f, normal), 0.37f);
  // The opponent of a match without a stored level plays at normal.
  Solo(0, 2);
  spawner()->StartGame();
  Ticks(2);
  EXPECT_EQ(AiLevels::Active().name, "normal");
  EXPECT_FLOAT_EQ(Enemy(0)->GetComponent<AI>()->IDLE_COOLDOWN, tuning->aiInfo.idleCooldown);
}

TEST_F(AiLevelTest, RisingClimbsWithKillsOnlyWhenAsked) {
  std::string error;
  std::optional<AiLevels> levels = AiLevels::Load(error);
  ASSERT_TRUE(levels) << error;
  const int every = levels->risingEvery;
  ASSERT_GT(every, 0);
  const struct {
    int stored;
    bool rising;
    int kills;
    int expected;
  } cases[] = {{0, false, 50, 0},        {0, true, every - 1, 0}, {0, true, every, 1},
               {0, true, 10 * every, 2}, {1, true, every, 2},     {7, false, 0, 2},
               {-3, false, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(levels->LevelFor(c.stored, c.rising, c.kills), c.expected)
        << c.stored << " " << c.rising << " " << c.kills;
}

TEST_F(AiLevelTest, BadLevelsAreNamed) {
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"<AiLevels><level name=\"easy\" reactionDelay=\"1\" skillUse=\"1\" guardChance=\"1\"/>"
       "</AiLevels>",
       "needs the levels"},
      {"<AiLevels><level reactionDelay=\"1\" skillUse=\"1\" guardChance=\"1\"/></AiLevels>",
       "without a name"},
      {"<AiLevels><level name=\"easy\" reactionDelay=\"fast\" skillUse=\"1\" guardChance=\"1\"/>"
       "<level name=\"normal\" reactionDelay=\"1\" skillUse=\"1\" guardChance=\"1\"/></AiLevels>",
       "reactionDelay must be"},
      {"<AiLevels><level", "aiLevels"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AiLevels::LoadFromText(c.text, "aiLevels.xml", error)) << c.text;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

}  // namespace sl::test
