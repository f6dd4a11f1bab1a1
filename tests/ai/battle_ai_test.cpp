// The battle scene with the game's own fighters: the opponent let loose by the spawner and
// the player's lead handed to the AI, as --autoplay does, fight until the match is decided.
#include "ai/autoplay.h"
#include "match/battle_harness.h"
#include "platform/animator.h"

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

// Two against two: the partner is the spawner's, the lead is handed over, and again when
// control passes to the partner after the lead falls.
TEST_P(BattleAiTest, AutoplayedTeamMatchIsDecided) {
  const Bout b = GetParam();
  Open(b.seed);
  StartBattle({{"mode", 2},
               {"char0", b.player},
               {"char1", b.enemy},
               {"char2", (b.player + 2) % 8},
               {"char3", (b.enemy + 3) % 8}});
  Seconds(1);
  spawner()->StartGame();
  ASSERT_TRUE(AutoplayLeadFighter());
  EXPECT_TRUE(Player(1)->autoController);
  const int limit = 300 * 60;
  int tick = 0;
  for (; tick < limit && State() != GameState::GameOver; ++tick) {
    engine->Tick();
    AutoplayLeadFighter();
    PlayerController* led = Player(holder()->hasSwitchPlayer ? 1 : 0);
    ASSERT_FALSE(led && led->IsPlayerControlled() && led->health > 0) << "left to the player";
  }
  EXPECT_LT(tick, limit);
}

// The AI asks for an attack every frame while its target is in view; in the air that is a
// jump attack, which hangs the body for a moment. Asked again while its clip is held at the
// end, it would hang the fighter for good.
TEST_F(BattleHarness, SteeredFighterJumpingBesideItsTargetLands) {
  for (int index = 0; index < 8; ++index) {
    SCOPED_TRACE(Roster(index));
    Open(kSeed);
    Solo(index, index == 0 ? 1 : 0);
    PlayerController* lead = Player(0);
    PlayerController* opponent = Enemy(0);
    ASSERT_NE(lead, nullptr);
    Seconds(1);
    Vec3 at = lead->gameObject()->transform.position();
    opponent->gameObject()->transform.SetPosition({at.x + 0.9f, at.y, 0});
    lead->ForceChangeDirection("right");
    HandToAI(*lead);
    engine->Tick();
    lead->GetComponent<AI>()->ChangeToAttack();
    lead->ChangeToIdle();
    lead->Jump();
    int airborne = 0;
    for (int t = 0; t < 180 && lead->isJumping; ++t, ++airborne) engine->Tick();
    EXPECT_LT(airborne, 90) << "still in the air, playing "
                            << lead->GetComponent<Animator>()->currentState();
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, BattleAiTest,
                         ::testing::Values(Bout{0, 1, 1}, Bout{2, 3, 2}, Bout{4, 5, 3},
                                           Bout{6, 7, 4}, Bout{1, 0, 5}));

}  // namespace
}  // namespace sl::test
