#include "app/window_hooks.h"

#include <gtest/gtest.h>

#include "match/battle_harness.h"

namespace sl::test {
namespace {

class WindowHooks : public BattleHarness {
 protected:
  int OnDiskCoins() {
    Store other(folder.path());
    return other.GetInt("coin", -1);
  }
};

TEST_F(WindowHooks, LosingFocusPausesOnlyARunningMatch) {
  Solo(0, 1);
  ASSERT_EQ(State(), GameState::Playing);
  PauseIfPlaying();
  EXPECT_EQ(State(), GameState::Paused);
  EXPECT_TRUE(Shown("Canvas/PausePanel"));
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
  FlushOnLeave(store.get());
  EXPECT_EQ(OnDiskCoins(), 1234);
  FlushOnLeave(nullptr);  // no store: nothing to do
}

}  // namespace
}  // namespace sl::test
