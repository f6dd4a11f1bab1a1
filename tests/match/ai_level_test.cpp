// Difficulty levels through the real spawner and AI: the stored level decides how the
// opponents play (easy on a fresh install), the computer on both sides plays both under one
// set of rules, and the catalogue's faults are named.
#include "ai/ai_level.h"

#include "ai/ai.h"
#include "ai/autoplay.h"
#include "ai/defend_ai.h"
#include "fighter/input_controller.h"
#include "fighter/skill_status.h"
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

// What each level makes the opponent do, decision by decision through the real spawner and
// AI: the share of ready-skill choices after an idle pause, and of guards readied after a
// blow, follow the catalogue's multipliers on the fighter's own tuning.
TEST_F(AiLevelTest, EachLevelUsesSkillsAndReadiesItsGuardAsItsMultipliersSay) {
  std::string error;
  std::optional<AiLevels> levels = AiLevels::Load(error);
  ASSERT_TRUE(levels) << error;
  std::optional<AiInfoContainer> tuning = AiInfoContainer::Load("characterInfo", error);
  ASSERT_TRUE(tuning) << error;
  constexpr int kTrials = 400;
  for (int level = 0; level < 3; ++level) {
    const AiLevel& l = levels->levels[static_cast<std::size_t>(level)];
    SCOPED_TRACE(l.name);
    Open(11);
    store->SetInt("aiLevel", level);
    Solo(0, 2);
    spawner()->StartGame();
    Ticks(2);
    PlayerController* e = Enemy(0);
    AI* ai = e->GetComponent<AI>();
    DefendAI* guard = e->GetComponent<DefendAI>();
    ASSERT_TRUE(ai && guard && ai->enemy);
    int skills = 0, guards = 0;
    for (int i = 0; i < kTrials; ++i) {
      ai->StopAllRoutines();
      for (const auto& slot : e->skillStatus) slot->canUseSkill = true;
      ai->current_behaviour = AI::type_behaviour::IDLE;
      ai->StartRoutine(ai->ChangeBehaviour(0));
      Ticks(1);
      skills += ai->current_behaviour == AI::type_behaviour::SKILL_ATTACK;
      e->ChangeToIdle();
      guard->canDefend = false;
      guard->ResetCanDefend();
      guards += guard->canDefend;
    }
    // A ready skill is taken at the level's chance, else at one draw of three.
    const float use = std::min(1.0f, tuning->aiInfo.percentUseSKillIfAvailable * l.skillUse);
    EXPECT_NEAR(skills / float(kTrials), use + (1 - use) / 3, 0.08f);
    const float base = engine->FindTemplate("Oskel")->GetComponent<DefendAI>()->percentDefend;
    EXPECT_NEAR(guards / float(kTrials), std::min(1.0f, base * l.guardChance), 0.08f);
  }
}

TEST_F(AiLevelTest, AFreshInstallPlaysEasyAndTheMatchPlaysTheLevelItShows) {
  std::string error;
  std::optional<AiLevels> levels = AiLevels::Load(error);
  ASSERT_TRUE(levels) << error;
  std::optional<AiInfoContainer> tuning = AiInfoContainer::Load("characterInfo", error);
  ASSERT_TRUE(tuning) << error;
  // No level stored: easy. A stored one: that one. The level the HUD reads (Active) is the
  // one the opponent's AI took its pauses and reaction from.
  for (int stored : {-1, 0, 1, 2}) {
    Open(11);
    if (stored >= 0) store->SetInt("aiLevel", stored);
    Solo(0, 2);
    spawner()->StartGame();
    Ticks(2);
    const AiLevel& expected = levels->levels[static_cast<std::size_t>(stored < 0 ? 0 : stored)];
    EXPECT_EQ(AiLevels::Active().name, expected.name) << stored;
    const AI* ai = Enemy(0)->GetComponent<AI>();
    EXPECT_FLOAT_EQ(ai->IDLE_COOLDOWN, tuning->aiInfo.idleCooldown * expected.reactionDelay);
    EXPECT_FLOAT_EQ(ai->reactionTime, expected.reactionTime);
    EXPECT_FLOAT_EQ(Enemy(0)->GetComponent<DefendAI>()->reactionTime, expected.reactionTime);
  }
  // Easier levels answer slower and press less.
  EXPECT_GT(levels->levels[0].reactionTime, levels->levels[2].reactionTime);
  EXPECT_LT(levels->levels[0].skillUse, levels->levels[2].skillUse);
}

// Autoplay and the balance report: the computer on the player's side plays under the
// opponents' rules from the first frame; a person's fighter keeps its own.
TEST_F(AiLevelTest, EvenSidesPutTheLeadUnderTheOpponentsRules) {
  for (bool even : {false, true}) {
    Open(5);
    store->SetInt("aiLevel", 2);
    SetEvenSides(even);
    Solo(3, 3);
    PlayerController* lead = Player(0);
    PlayerController* enemy = Enemy(0);
    ASSERT_TRUE(lead && enemy);
    ASSERT_EQ(lead->skillStatus.size(), enemy->skillStatus.size());
    for (std::size_t k = 0; k < lead->skillStatus.size(); ++k) {
      const SkillStatus* mine = lead->skillStatus[k].get();
      const SkillStatus* theirs = enemy->skillStatus[k].get();
      if (even) {
        EXPECT_FLOAT_EQ(mine->MAX_COOLDOWN, theirs->MAX_COOLDOWN) << k;
        EXPECT_FLOAT_EQ(mine->fastChargeSpeed, theirs->fastChargeSpeed) << k;
      } else {
        EXPECT_LT(mine->MAX_COOLDOWN, theirs->MAX_COOLDOWN) << k;
      }
    }
    EXPECT_EQ(lead->GetComponent<DefendAI>()->enabled(), even);
    // The level (hard here) raises the guard of both sides, or of the opponent alone.
    if (even)
      EXPECT_FLOAT_EQ(lead->GetComponent<DefendAI>()->percentDefend,
                      enemy->GetComponent<DefendAI>()->percentDefend);
    else
      EXPECT_LT(lead->GetComponent<DefendAI>()->percentDefend,
                enemy->GetComponent<DefendAI>()->percentDefend);
    // Both computers switch on in the same tick and start from the same behaviour.
    spawner()->StartGame();
    EXPECT_EQ(lead->GetComponent<AI>()->enabled(), even);
    Ticks(1);
    if (even) {
      EXPECT_EQ(lead->GetComponent<AI>()->current_behaviour,
                enemy->GetComponent<AI>()->current_behaviour);
      EXPECT_FLOAT_EQ(lead->GetComponent<AI>()->IDLE_COOLDOWN,
                      enemy->GetComponent<AI>()->IDLE_COOLDOWN);
    }
  }
  SetEvenSides(false);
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

// Survival with "rising" on, through the spawner: each new opponent comes at the level its
// kills reach, and plays at it.
TEST_F(AiLevelTest, SurvivalRisesFromEasyToNormalAtThreeKillsAndHardAtSix) {
  std::string error;
  std::optional<AiInfoContainer> tuning = AiInfoContainer::Load("characterInfo", error);
  ASSERT_TRUE(tuning) << error;
  std::optional<AiLevels> levels = AiLevels::Load(error);
  ASSERT_TRUE(levels) << error;
  StartBattle({{"mode", 3}, {"playerIndex", 0}, {"aiLevel", 0}, {"aiRising", 1}});
  spawner()->StartGame();
  Ticks(2);
  const char* expected[] = {"easy", "easy", "easy", "normal", "normal", "normal", "hard"};
  for (int kills = 0; kills < 7; ++kills) {
    SCOPED_TRACE(kills);
    ASSERT_EQ(controller()->numKill, kills);
    EXPECT_EQ(AiLevels::Active().name, expected[kills]);
    const AiLevel& l = levels->levels[static_cast<std::size_t>(kills / 3)];
    ASSERT_NE(Enemy(0), nullptr);
    EXPECT_FLOAT_EQ(Enemy(0)->GetComponent<AI>()->IDLE_COOLDOWN,
                    tuning->aiInfo.idleCooldown * l.reactionDelay);
    Player(0)->health = Player(0)->maxHealth;  // the player lasts
    KnockOut(Enemy(0));
    Seconds(2.1);
  }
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
      {"<AiLevels><level name=\"easy\" reactionDelay=\"1\" skillUse=\"1\" guardChance=\"1\" "
       "reactionTime=\"-0.2\"/><level name=\"normal\" reactionDelay=\"1\" skillUse=\"1\" "
       "guardChance=\"1\"/></AiLevels>",
       "reactionTime must be"},
      // Numbers in the one grammar: a word or a hexadecimal one is no number, not a zero.
      {"<AiLevels><level name=\"easy\" reactionDelay=\"1\" skillUse=\"1\" guardChance=\"1\" "
       "reactionTime=\"soon\"/><level name=\"normal\" reactionDelay=\"1\" skillUse=\"1\" "
       "guardChance=\"1\"/></AiLevels>",
       "reactionTime must be"},
      {"<AiLevels><level name=\"easy\" reactionDelay=\"1\" skillUse=\"0x1p1\" "
       "guardChance=\"1\"/></AiLevels>",
       "skillUse must be"},
      {"<AiLevels><level", "aiLevels"},
      {"<AiLevels\n risingEvery=\"abc\"/>",
       "aiLevels.xml:1: risingEvery \"abc\" is not a whole number"},
      {"<AiLevels risingEvery=\"-3\"/>", "risingEvery \"-3\" is not a whole number from 0 to 1000"},
      {"<AiLevels risingEvery=\"3.5\"/>", "risingEvery \"3.5\" is not"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AiLevels::LoadFromText(c.text, "aiLevels.xml", error)) << c.text;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

}  // namespace sl::test
