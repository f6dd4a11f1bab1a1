// How a match ends and what it pays: the verdict and reward per mode, doubling, and every
// way out of the result and pause panels with the coins each pays, exactly once.
#include <gtest/gtest.h>

#include <functional>

#include "battle_harness.h"
#include "fighter/hud_bars.h"

namespace sl::test {
namespace {

class ResultTest : public BattleHarness {
 public:
  void Team() {
    StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 1}, {"char2", 2}, {"char3", 3}});
  }
  // Lets the game-over delay run out.
  void AwaitResult() { Seconds(2.1); }
};

TEST_F(ResultTest, VerdictAndRewardPerEnding) {
  struct Case {
    const char* name;
    std::function<void(ResultTest&)> play;
    const char* verdict;
    int reward;
    bool doubled;
    const char* detail = "";
  };
  auto solo = [](ResultTest& t) { t.Solo(0, 1); };
  const Case cases[] = {
      {"solo win",
       [&](ResultTest& t) {
         solo(t);
         t.KnockOut(t.Enemy(0));
       },
       "YOU WIN", 100, false},
      {"solo win doubled",
       [&](ResultTest& t) {
         solo(t);
         t.KnockOut(t.Enemy(0));
       },
       "YOU WIN", 200, true},
      {"solo loss",
       [&](ResultTest& t) {
         solo(t);
         t.KnockOut(t.Player(0));
       },
       "YOU LOSE", 40, false},
      {"double knock-out is a loss",
       [&](ResultTest& t) {
         solo(t);
         t.KnockOut(t.Enemy(0));
         t.KnockOut(t.Player(0));
       },
       "YOU LOSE", 40, false},
      {"training win",
       [](ResultTest& t) {
         t.StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 1}});
         t.KnockOut(t.Enemy(0));
       },
       "YOU WIN", 100, false},
      {"team win",
       [](ResultTest& t) {
         t.Team();
         t.KnockOut(t.Enemy(0));
         t.KnockOut(t.Enemy(1));
       },
       "YOU WIN", 200, false},
      {"team win doubled",
       [](ResultTest& t) {
         t.Team();
         t.KnockOut(t.Enemy(0));
         t.KnockOut(t.Enemy(1));
       },
       "YOU WIN", 400, true},
      {"team loss",
       [](ResultTest& t) {
         t.Team();
         t.KnockOut(t.Player(1));
         t.KnockOut(t.Player(0));
       },
       "YOU LOSE", 40, false},
      // A hold never leaves less than 1 health, on the fallen too; the side still empties
      // when that fighter is removed.
      {"team loss, the first to fall lifted back to 1 by a hold",
       [](ResultTest& t) {
         t.Team();
         t.KnockOut(t.Player(1));
         t.Player(1)->GetStunForever(5);
         t.KnockOut(t.Player(0));
         t.Seconds(2.1);
       },
       "YOU LOSE", 40, false},
      {"survival after two kills",
       [](ResultTest& t) {
         t.StartBattle({{"mode", 3}, {"playerIndex", 0}});
         for (int i = 0; i < 2; ++i) {
           t.KnockOut(t.Enemy(0));
           t.Seconds(2.1);
         }
         t.KnockOut(t.Player(0));
       },
       "YOU LOSE", 300, false, "2 KNOCK-OUTS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reseed(kSeed);
    c.play(*this);
    AwaitResult();
    ASSERT_EQ(State(), GameState::GameOver);
    if (c.doubled) controller()->DoubleCoin();
    EXPECT_EQ(TextAt("Canvas/GameOverPanel/ResultText"), c.verdict);
    EXPECT_EQ(TextAt("Canvas/GameOverPanel/CoinTxt"), "+" + std::to_string(c.reward));
    EXPECT_EQ(TextAt("Canvas/GameOverPanel/DetailTxt"), c.detail);
    EXPECT_EQ(controller()->rewardCoin, c.reward);
    EXPECT_EQ(controller()->isWin, std::string(c.verdict) == "YOU WIN");
    // A win offers the rewarded video (the offline card is ready); a loss offers nothing.
    EXPECT_EQ(Shown("Canvas/GameOverPanel/RewardVideoBtn"), controller()->isWin);
  }
}

TEST(SurvivalRewardTest, RisesWithTheKills) {
  const std::pair<int, int> table[] = {{0, 50},   {1, 100},  {2, 300},  {3, 500},
                                       {4, 1000}, {5, 1500}, {7, 2100}, {10, 3000}};
  for (auto [kills, coins] : table)
    EXPECT_EQ(GameController::GetSurvivalRewardCoin(kills), coins) << kills << " kills";
}

TEST_F(ResultTest, EveryWayOutPaysWhatItShouldAndLeadsWhereItShould) {
  struct Case {
    const char* name;
    bool win;  // else the match is left from the pause panel before it ends
    std::function<void(ResultTest&)> leave;
    int paid;
    int scene;
  };
  const Case cases[] = {
      {"replay button", true, [](ResultTest& t) { t.Press("Canvas/GameOverPanel/ReplayBtn"); }, 100,
       kBattleSceneIndex},
      {"R key", true, [](ResultTest& t) { t.Key("R"); }, 100, kBattleSceneIndex},
      {"quit button", true, [](ResultTest& t) { t.Press("Canvas/GameOverPanel/QuitBtn"); }, 100,
       kMenuSceneIndex},
      {"back key on the result", true, [](ResultTest& t) { t.Key("Escape"); }, 100,
       kMenuSceneIndex},
      {"share", true, [](ResultTest& t) { t.controller()->Share(); }, 100, kMenuSceneIndex},
      {"pause on the result quits", true, [](ResultTest& t) { t.controller()->Pause(); }, 100,
       kMenuSceneIndex},
      // Widgets answer before the per-frame keys: the quit button is the first way out.
      {"R key, back key and a button in one tick pay once", true,
       [](ResultTest& t) {
         t.Key("R");
         t.Key("Escape");
         t.Press("Canvas/GameOverPanel/QuitBtn");
       },
       100, kMenuSceneIndex},
      {"quit from the pause panel pays nothing", false,
       [](ResultTest& t) {
         t.controller()->rewardCoin = 100;  // even a reward already computed
         t.Press("Canvas/PauseBtn");
         t.Ticks(1);
         t.Press("Canvas/PausePanel/QuitBtn");
       },
       0, kMenuSceneIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kSeed);
    store->SetInt("coin", 1000);
    Solo(0, 1);
    if (c.win) {
      KnockOut(Enemy(0));
      AwaitResult();
      ASSERT_EQ(State(), GameState::GameOver);
    }
    c.leave(*this);
    Ticks(1);
    EXPECT_EQ(Coins(), 1000 + c.paid);
    EXPECT_EQ(scene().buildIndex(), c.scene);
    EXPECT_FLOAT_EQ(engine->timeScale(), 1);
    if (c.scene == kBattleSceneIndex) {
      // A fresh match: a new controller from NullState, nothing owed.
      Ticks(1);
      EXPECT_EQ(State(), GameState::Playing);
      EXPECT_EQ(controller()->rewardCoin, 0);
      EXPECT_EQ(controller()->numKill, 0);
    }
  }
}

TEST_F(ResultTest, VideoOfferPanelsSwapAsTheButtonsSay) {
  Solo(0, 1);
  KnockOut(Enemy(0));
  AwaitResult();
  ASSERT_TRUE(Shown("Canvas/GameOverPanel/RewardVideoBtn")) << "offered after a win";
  Tap("Canvas/GameOverPanel/RewardVideoBtn");
  EXPECT_FALSE(Shown("Canvas/GameOverPanel/RewardVideoBtn"));
  EXPECT_TRUE(Shown("Canvas/DoubleCoinPanel"));
  EXPECT_FALSE(Shown("Canvas/GameOverPanel"));
  Tap("Canvas/DoubleCoinPanel/NoBtn");
  EXPECT_TRUE(Shown("Canvas/GameOverPanel"));
  EXPECT_FALSE(Shown("Canvas/DoubleCoinPanel"));
  controller()->RewardVideoBtnClick();
  Tap("Canvas/DoubleCoinPanel/YesBtn");
  EXPECT_TRUE(controller()->hasWatchVideo);
  EXPECT_TRUE(Shown("Canvas/GameOverPanel"));
  EXPECT_FALSE(Shown("Canvas/DoubleCoinPanel"));
}

// While paused or on the result panel game time stands still: fighters and routines wait,
// the panels go on working.
TEST_F(ResultTest, PauseFreezesFightersAndRoutinesButNotThePanels) {
  Solo(0, 1);
  Seconds(1);  // landed, done appearing
  PlayerController* p = Player(0);
  p->ChangeToMoveRight();
  Ticks(2);
  KnockOut(Enemy(0));
  Seconds(0.5);
  Press("Canvas/PauseBtn");
  Ticks(1);
  ASSERT_EQ(State(), GameState::Paused);
  const float x = p->gameObject()->transform.position().x;
  Seconds(5);
  EXPECT_EQ(State(), GameState::Paused);  // the game-over delay waits too
  EXPECT_FLOAT_EQ(p->gameObject()->transform.position().x, x);
  Press("Canvas/PausePanel/ResumeBtn");
  Ticks(1);
  EXPECT_EQ(State(), GameState::Playing);
  EXPECT_GT(p->gameObject()->transform.position().x, x);
  Seconds(1.4);
  EXPECT_EQ(State(), GameState::Playing);
  Seconds(0.2);
  EXPECT_EQ(State(), GameState::GameOver);
  const float atResult = p->gameObject()->transform.position().x;
  Seconds(1);
  EXPECT_FLOAT_EQ(p->gameObject()->transform.position().x, atResult);
  Press("Canvas/GameOverPanel/ReplayBtn");
  Ticks(1);
  EXPECT_EQ(Coins(), 100);
}

TEST_F(ResultTest, SurvivalCountsOneKillPerOpponentAndBringsTheNextHealingTheLead) {
  StartBattle({{"mode", 3}, {"playerIndex", 0}});
  PlayerController* lead = Player(0);
  lead->health = 50;
  Ref<PlayerController> first(Enemy(0));
  KnockOut(first.get());
  EXPECT_EQ(controller()->numKill, 1);
  EXPECT_TRUE(controller()->isGentingNextE);
  HealthWatcher::instance->UpdateHealthBar();  // the side is still empty: no second kill
  first->GetLightAttack(5);
  EXPECT_EQ(controller()->numKill, 1);
  Seconds(1.9);
  EXPECT_EQ(Enemy(0), first.get());
  Seconds(0.2);
  PlayerController* next = Enemy(0);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first.get());
  EXPECT_FALSE(controller()->isGentingNextE);
  EXPECT_FLOAT_EQ(lead->health, 50 + 0.3f * lead->maxHealth);
  EXPECT_TRUE(next->GetComponent<AI>()->enabled());  // fights at once
  EXPECT_EQ(next->currentTypeObject, PlayerController::type_object::ENEMY);
  EXPECT_EQ(holder()->currentIndexEnemy, 1);
  EXPECT_EQ(State(), GameState::Playing);
}

TEST_F(ResultTest, SurvivalDoubleKnockOutNeverRaisesTheFallenLead) {
  StartBattle({{"mode", 3}, {"playerIndex", 0}});
  Ref<PlayerController> lead(Player(0));
  Ref<PlayerController> first(Enemy(0));
  KnockOut(first.get());
  // The lead falls a tick later, so that it is still there (down) when the heal comes, and
  // at exactly 0, where a heal would raise it.
  Ticks(1);
  lead->GetStrongAttack(lead->health);
  ASSERT_FLOAT_EQ(lead->health, 0);
  // Tick by tick up to the next opponent: the heal comes with it.
  int ticks = 0;
  while (Enemy(0) == first.get() && ticks < 180) {
    Ticks(1);
    ++ticks;
  }
  ASSERT_NE(Enemy(0), first.get()) << "the next opponent came";
  ASSERT_TRUE(lead) << "the fallen lead is still there when the next opponent comes";
  EXPECT_LE(lead->health, 0) << "the fallen lead is not healed";
  EXPECT_FLOAT_EQ(PlayerHealthBar::instance->value, 0) << "nor shown healed";
  Seconds(0.5);
  EXPECT_EQ(State(), GameState::GameOver);
  EXPECT_FALSE(lead);                                         // removed two seconds after its fall
  EXPECT_EQ(TextAt("Canvas/GameOverPanel/CoinTxt"), "+100");  // one kill
}

}  // namespace
}  // namespace sl::test
