/*
 * Checks what happens to a match and its store when the game loses focus, goes to the background
 * or is left. The tests play a solo battle through the harness, knock the enemy out when they need
 * the result panel, and call the hooks directly. Money is compared in two places: the live store
 * that the hooks are given, and the copy on disk.
 */
#include "app/window_hooks.h"

#include <gtest/gtest.h>

#include <functional>

#include "match/battle_harness.h"
#include "platform/audio.h"

namespace sl::test {
namespace {

class WindowHooks : public BattleHarness {
 protected:
  // Opens a second store on the same folder at each call, so it sees what has been written out and
  // not what the live store still holds in memory.
  int OnDiskCoins() {
    Store other(folder.path());
    return other.GetInt("coin", -1);
  }
};

TEST_F(WindowHooks, LosingFocusPausesOnlyARunningMatch) {
  Solo(0, 1);
  ASSERT_EQ(State(), GameState::Playing);
  // Drops the sounds made while the match was starting, so the check below hears only the pause.
  DefaultNullAudio().ClearRecord();
  PauseIfPlaying();
  EXPECT_EQ(State(), GameState::Paused);
  EXPECT_TRUE(Shown("Canvas/PausePanel"));
  EXPECT_TRUE(DefaultNullAudio().played().empty()) << "nobody pressed pause: no click";
  PauseIfPlaying();
  EXPECT_EQ(State(), GameState::Paused) << "a second loss of focus changes nothing";

  Tap("Canvas/PausePanel/ResumeBtn");
  Ticks(1);
  KnockOut(Enemy(0));
  Seconds(3);
  ASSERT_EQ(State(), GameState::GameOver);
  PauseIfPlaying();
  Ticks(1);
  EXPECT_EQ(State(), GameState::GameOver) << "the result panel stays: a pause there would quit";
  EXPECT_EQ(scene().buildIndex(), kBattleSceneIndex);
}

TEST_F(WindowHooks, LeavingFlushesTheStore) {
  store->SetInt("coin", 1234);
  EXPECT_NE(OnDiskCoins(), 1234);
  FlushOnLeave(store);
  EXPECT_EQ(OnDiskCoins(), 1234);
  FlushOnLeave(nullptr);  // no store: nothing to do
}

// Closing the game (or a phone sending it to the background) on the result panel pays the
// reward shown, once; a video watched meanwhile adds what it doubles, and the way out of the
// panel afterwards pays nothing more. Losing focus only flushes.
TEST_F(WindowHooks, LeavingTheGameOnTheResultPanelPaysItsRewardOnce) {
  struct Case {
    const char* name;
    std::function<void(WindowHooks&)> leave;
    int scene;
  };
  const Case cases[] = {
      {"replay afterwards", [](WindowHooks& t) { t.Press("Canvas/GameOverPanel/ReplayBtn"); },
       kBattleSceneIndex},
      {"quit afterwards", [](WindowHooks& t) { t.Press("Canvas/GameOverPanel/QuitBtn"); },
       kMenuSceneIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kSeed);
    // The store outlives the reopened engine, so the coins are put back to 1000 for each case.
    store->SetInt("coin", 1000);
    Solo(0, 1);
    OnBackgroundOrQuit(store);
    EXPECT_EQ(OnDiskCoins(), 1000) << "nothing is owed while the match runs";
    KnockOut(Enemy(0));
    Seconds(3);
    ASSERT_EQ(State(), GameState::GameOver);
    OnFocusLost(store);
    EXPECT_EQ(OnDiskCoins(), 1000) << "a lost focus pays nothing";
    EXPECT_EQ(State(), GameState::GameOver);
    OnBackgroundOrQuit(store);
    EXPECT_EQ(OnDiskCoins(), 1100) << "paid and on disk";
    OnBackgroundOrQuit(store);
    EXPECT_EQ(OnDiskCoins(), 1100) << "paid once";
    // The reward is 100: 1000 becomes 1100 when paid, and doubling adds another 100 to make 1200.
    controller()->DoubleCoin();
    EXPECT_EQ(Coins(), 1200) << "the doubled part is added";
    c.leave(*this);
    Ticks(1);
    EXPECT_EQ(scene().buildIndex(), c.scene);
    EXPECT_EQ(Coins(), 1200) << "leaving the panel pays nothing more";
  }
}

}  // namespace
}  // namespace sl::test
