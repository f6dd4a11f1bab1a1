// The target finder: the nearest opposing fighter straight ahead, seen past team mates;
// with none in sight the fighter faces about now and then until one comes into view.
#include <functional>
#include <optional>

#include "ai_fixture.h"

namespace sl::test {
namespace {

class FindTargetTest : public AiStage {
 protected:
  PlayerController* Still(Side side, float x, bool faceLeft = false) {
    PlayerController* p = Spawn(side, x, faceLeft);
    p->GetComponent<FindTarget>()->SetEnabled(false);
    return p;
  }
};

TEST_F(FindTargetTest, NearestOpponentAheadWins) {
  struct Case {
    const char* name;
    std::vector<float> opponents, mates;
    std::optional<std::size_t> found;  // index into opponents
  } cases[] = {
      {"two in a row", {6, 3}, {}, 1},           {"team mate in between", {5}, {2}, 0},
      {"team mate only", {}, {2}, std::nullopt}, {"behind", {-3}, {}, std::nullopt},
      {"beyond reach", {13}, {}, std::nullopt},  {"overlapping the searcher", {0.3f}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController* searcher = Still(Side::ENEMY, 0);
    std::vector<PlayerController*> all{searcher}, opponents;
    for (float x : c.opponents) all.push_back(opponents.emplace_back(Still(Side::PLAYER, x)));
    for (float x : c.mates) all.push_back(Still(Side::ENEMY, x));
    Settle(2);
    auto* finder = searcher->GetComponent<FindTarget>();
    finder->SetEnabled(true);
    PlayerController* got = finder->UpdateTargetEnemyOneTime();
    if (c.found) {
      EXPECT_EQ(got, opponents[*c.found]);
      EXPECT_EQ(finder->enemyController.get(), got);
    } else {
      EXPECT_EQ(got, nullptr);
    }
    for (PlayerController* p : all) Destroy(p->gameObject());
    engine.Tick();
  }
}

TEST_F(FindTargetTest, FirstFrameOnlyStoresTheTarget) {
  PlayerController* fighter = Spawn(Side::ENEMY, 0);
  PlayerController* target = Still(Side::PLAYER, 4);
  engine.Tick();
  EXPECT_EQ(fighter->GetComponent<FindTarget>()->enemyController.get(), target);
  AI* ai = Steer(fighter);
  EXPECT_FALSE(ai->enemy);
  engine.Tick();
  EXPECT_EQ(ai->enemy.get(), target);  // the AI's own first step
}

TEST_F(FindTargetTest, TurnsAroundEverySecondUntilItSeesATarget) {
  PlayerController* fighter = Spawn(Side::ENEMY, 0);
  Settle();
  AI* ai = Steer(fighter);
  std::vector<int> turns;
  bool right = FacesRight(fighter);
  for (int t = 1; t <= 200; ++t) {
    engine.Tick();
    if (FacesRight(fighter) != right) turns.push_back(t), right = !right;
  }
  // Each search finds nothing; a turn-around follows a second later, and the next
  // search, on the frame after, starts the next one.
  ASSERT_GE(turns.size(), 3u);
  EXPECT_EQ(turns[1] - turns[0], 61);
  EXPECT_EQ(turns[2] - turns[1], 61);
  EXPECT_FALSE(ai->enemy);

  PlayerController* target = Still(Side::PLAYER, right ? -4.0f : 4.0f);  // behind it
  engine.RunTicks(70);
  EXPECT_EQ(ai->enemy.get(), target);
  EXPECT_EQ(FacesRight(fighter), !right);
  bool facing = FacesRight(fighter);
  ai->current_behaviour = Behaviour::DAMAGED;  // stand still and keep looking
  engine.RunTicks(200);
  EXPECT_EQ(FacesRight(fighter), facing);  // no more turning once it has one
}

TEST_F(FindTargetTest, PlayersOwnFighterTurnsOnceAtTheStart) {
  PlayerController* player = Spawn(Side::PLAYER, 0);
  int turns = 0;
  bool right = FacesRight(player);
  for (int t = 0; t < 300; ++t) {
    engine.Tick();
    if (FacesRight(player) != right) ++turns, right = !right;
  }
  EXPECT_EQ(turns, 1);  // its switched-off AI never searches again
}

// Hiding the fighter or switching the finder off cancels a pending turn-around; the finder
// must start the next one once it runs again, or the fighter never searches behind it.
TEST_F(FindTargetTest, ACancelledTurnAroundDoesNotStopLaterOnes) {
  struct Case {
    const char* name;
    std::function<void(PlayerController&, bool on)> toggle;
  } cases[] = {
      {"finder switched off",
       [](PlayerController& p, bool on) { p.GetComponent<FindTarget>()->SetEnabled(on); }},
      {"fighter hidden", [](PlayerController& p, bool on) { p.gameObject()->SetActive(on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController* fighter = Spawn(Side::ENEMY, 0);
    Settle();
    Steer(fighter);
    engine.RunTicks(10);  // a search found nothing: a turn-around is pending
    c.toggle(*fighter, false);
    engine.Tick();
    c.toggle(*fighter, true);
    bool right = FacesRight(fighter);
    int turns = 0;
    for (int t = 0; t < 200; ++t) {
      engine.Tick();
      if (FacesRight(fighter) != right) ++turns, right = !right;
    }
    EXPECT_GE(turns, 2);
    Destroy(fighter->gameObject());
    engine.Tick();
  }
}

// The finder's reach is shorter than a stage: an AI with nothing to do looks along the whole
// stage, so that two fighters at opposite ends still meet.
TEST_F(FindTargetTest, AnAiWithoutATargetLooksAcrossTheWholeStage) {
  struct Case {
    const char* name;
    float at;  // the opponent's x; the searcher stands at 0
  } cases[] = {{"far ahead", 17}, {"far behind", -17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerController* fighter = Spawn(Side::ENEMY, 0);
    PlayerController* target = Still(Side::PLAYER, c.at);
    Settle();
    AI* ai = Steer(fighter);
    ai->current_behaviour = Behaviour::DAMAGED;  // stand still and keep looking
    engine.RunTicks(150);
    EXPECT_EQ(ai->enemy.get(), target);
    for (PlayerController* p : {fighter, target}) Destroy(p->gameObject());
    engine.Tick();
  }
}

}  // namespace
}  // namespace sl::test
