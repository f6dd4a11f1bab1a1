// The battle scene with the game's own fighters: the opponent let loose by the spawner and
// the player's lead handed to the AI, as --autoplay does, fight until the match is decided.
#include "ai/autoplay.h"
#include "match/battle_harness.h"

namespace sl::test {
namespace {

struct Bout {
  int player, enemy;
  std::uint64_t seed;
};

class BattleAiTest : public BattleHarness, public ::testing::WithParamInterface<Bout> {};

TEST_P(BattleAiTest, AutoplayedSoloMatchIsDecided) {
  const Bout b = GetParam();
  Open(b.seed);
  Solo(b.player, b.enemy);
  PlayerController* lead = Player(0);
  PlayerController* opponent = Enemy(0);
  ASSERT_NE(lead, nullptr);
  ASSERT_NE(opponent, nullptr);
  Seconds(1);
  spawner()->StartGame();
  ASSERT_TRUE(AutoplayLeadFighter());
  EXPECT_TRUE(lead->autoController);

  const int limit = 180 * 60;
  int tick = 0;
  for (; tick < limit && lead->health > 0 && opponent->health > 0; ++tick) engine->Tick();
  EXPECT_LT(tick, limit) << NameOf(lead) << " " << lead->health << " against " << NameOf(opponent)
                         << " " << opponent->health;
  Seconds(3);
  EXPECT_EQ(State(), GameState::GameOver);
}

INSTANTIATE_TEST_SUITE_P(Pairs, BattleAiTest,
                         ::testing::Values(Bout{0, 1, 1}, Bout{2, 3, 2}, Bout{4, 5, 3},
                                           Bout{6, 7, 4}, Bout{1, 0, 5}));

}  // namespace
}  // namespace sl::test
