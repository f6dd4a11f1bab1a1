// The state manager on its own, and the match controller's states as the battle goes
// through them: each change logged, panels and time scale as the state asks.
#include "match/game_state.h"

#include <gtest/gtest.h>

#include "battle_harness.h"

namespace sl::test {
namespace {

// Tests state changes first on a bare GameStateManager with three subscribers, then in running
// battles driven through the harness by taps, keys and knock-outs. The battle tests share one
// fixture, which reads the recorded state changes back from the log. Expected logs and call lists
// are compared whole, so an extra, lost or reordered change fails as well as a wrong one.
TEST(GameStateManagerTest, EveryChangeNotifiesInSubscriptionOrderEvenWithoutAChange) {
  GameStateManager gsm;
  std::vector<std::string> heard;
  GameStateManager::HandlerId second = 0;
  gsm.Subscribe([&] { heard.push_back(std::string("a:") + GameStateName(gsm.gameState)); });
  // The handler captures the variable by reference because its id exists only once Subscribe has
  // returned; by the first state change the variable holds it.
  second = gsm.Subscribe([&] {
    heard.push_back("b");
    gsm.Unsubscribe(second);  // leaving from inside a call is safe
  });
  gsm.Subscribe([&] { heard.push_back(std::string("c:") + GameStateName(gsm.lastGameState)); });
  gsm.SetGameState(GameState::Playing);
  // Setting the same state again still calls the handlers and moves the last state on: the third
  // handler hears NullState the first time and Playing the second. The handler that left is not
  // called again.
  gsm.SetGameState(GameState::Playing);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"a:Playing", "b", "c:NullState", "a:Playing", "c:Playing"}));
  EXPECT_EQ(gsm.handlerCount(), 2u);
  EXPECT_STREQ(GameStateName(GameState::Continue), "Continue");
  EXPECT_EQ(&GameStateManager::Instance(), &GameStateManager::Instance());
}

class MatchStateTest : public BattleHarness {
 protected:
  std::vector<std::string> StateLines() {
    std::vector<std::string> out;
    for (const std::string& l : Log::Recent())
      if (l.find("Gamestate change") != std::string::npos) out.push_back(l);
    return out;
  }
};

TEST_F(MatchStateTest, StatesAreLoggedAndSetPanelsAndTimeScale) {
  Solo(0, 1);
  ASSERT_NE(controller(), nullptr);
  EXPECT_TRUE(Log::Contains("nothing2"));
  struct Step {
    const char* what;
    std::function<void()> act;
    GameState state;
    bool pausePanel, gameoverPanel;
    float timeScale;
  };
  // The steps form one run, each starting in the state the one before it left, so they cannot be
  // reordered or run alone. The first does nothing and checks the state the battle opens in.
  const Step steps[] = {
      {"first state", [] {}, GameState::Playing, false, false, 1},
      {"pause button", [&] { Tap("Canvas/PauseBtn"); }, GameState::Paused, true, false, 0},
      {"back key resumes", [&] { Key("Escape"); }, GameState::Playing, false, false, 1},
      {"back key pauses", [&] { Key("Escape"); }, GameState::Paused, true, false, 0},
      {"resume button", [&] { Tap("Canvas/PausePanel/ResumeBtn"); }, GameState::Playing, false,
       false, 1},
      {"knock-out, then the delay",
       [&] {
         KnockOut(Enemy(0));
         // Game over does not come with the knock-out itself but after a delay, which this wait
         // has to outlast.
         Seconds(2.1);
       },
       GameState::GameOver, false, true, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    Ticks(1);
    EXPECT_EQ(State(), s.state);
    EXPECT_EQ(Shown("Canvas/PausePanel"), s.pausePanel);
    EXPECT_EQ(Shown("Canvas/GameOverPanel"), s.gameoverPanel);
    EXPECT_FLOAT_EQ(engine->timeScale(), s.timeScale);
  }
  // Six steps, six lines: each step makes exactly one logged change, the first being the one out
  // of NullState.
  EXPECT_EQ(StateLines(), (std::vector<std::string>{
                              "Gamestate change from NullState to Playing",
                              "Gamestate change from Playing to Paused",
                              "Gamestate change from Paused to Playing",
                              "Gamestate change from Playing to Paused",
                              "Gamestate change from Paused to Playing",
                              "Gamestate change from Playing to GameOver",
                          }));
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// Every mode on every stage: the fighters land on the floor inside the stage and a few
// seconds of play log no error.
TEST_F(MatchStateTest, EveryModeOnEveryStageStartsCleanly) {
  const StoredKeys modes[] = {
      {{"mode", 1}, {"playerIndex", 0}, {"enemyIndex", 7}},
      {{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 3}, {"enemyIndex", 4}},
      {{"mode", 2}, {"char0", 1}, {"char1", 2}, {"char2", 5}, {"char3", 6}},
      {{"mode", 3}, {"playerIndex", 6}},
  };
  for (int stage = 1; stage <= 4; ++stage) {
    for (const StoredKeys& keys : modes) {
      // The label takes the mode from the first stored pair, so "mode" has to stay first in each
      // list.
      SCOPED_TRACE("stage " + std::to_string(stage) + ", mode " +
                   std::to_string(keys.front().second));
      // Reseeding before each of the 16 battles keeps its random course from depending on those
      // played before it.
      Reseed(kSeed);
      // Cleared for each battle, so that an error line found at the end belongs to this stage and
      // mode.
      Log::Clear();
      StoredKeys withStage = keys;
      withStage.push_back({"stage", stage});
      StartBattle(withStage);
      spawner()->StartGame();
      Seconds(3);
      for (PlayerController* p : {Player(0), Player(1), Enemy(0), Enemy(1)}) {
        // Not every mode fills all four places; an empty one is skipped.
        if (!p) continue;
        const Vec3 at = p->gameObject()->transform.position();
        EXPECT_GT(at.y, 0) << NameOf(p);
        EXPECT_LT(at.y, 2) << NameOf(p);
        EXPECT_GT(at.x, controller()->minPointX) << NameOf(p);
        EXPECT_LT(at.x, controller()->maxPointX) << NameOf(p);
      }
      // Searching backwards from position 0 can match only at the start of the line, so this asks
      // whether the line begins with "error: ", not whether it contains it.
      for (const std::string& line : Log::Recent()) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
    }
  }
}

}  // namespace
}  // namespace sl::test
