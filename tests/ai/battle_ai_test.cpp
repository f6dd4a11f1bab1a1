// The battle scene with the game's own fighters: the opponent let loose by the spawner and
// the player's lead handed to the AI, as --autoplay does, fight until the match is decided.
#include "ai/autoplay.h"
#include "fighter/input_controller.h"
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
  for (int index = 0; index < kRosterFighterCount; ++index) {
    if (!IsPlayerPick(index)) continue;  // an opponent only is never led
    SCOPED_TRACE(Roster(index));
    Reseed(kSeed);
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

// With its back to a stage wall and its target behind it, a fighter in a skill run turns
// round: the wall is no obstacle to its view, which would hold it still for good.
TEST_F(BattleHarness, SkillRunWithItsBackToTheWallTurnsToItsTarget) {
  Solo(6, 1);
  PlayerController* lead = Player(0);
  PlayerController* opponent = Enemy(0);
  ASSERT_NE(lead, nullptr);
  ASSERT_NE(opponent, nullptr);
  for (int t = 0; t < 600 && !InputController::instance->hasStart; ++t) engine->Tick();
  ASSERT_TRUE(InputController::instance->hasStart);
  opponent->GetComponent<AI>()->SetEnabled(false);  // a target that only stands
  opponent->ChangeToIdle();

  const float wallX = background()->minBgX;
  Vec3 at = lead->gameObject()->transform.position();
  lead->gameObject()->transform.SetPosition({wallX + 1, at.y, 0});
  opponent->gameObject()->transform.SetPosition({wallX + 4, at.y, 0});
  lead->ForceChangeDirection("left");
  HandToAI(*lead);
  engine->Tick();
  AI* ai = lead->GetComponent<AI>();
  ai->enemy = Ref<PlayerController>(opponent);
  ai->current_behaviour = AI::type_behaviour::SKILL_ATTACK;
  ai->indexUsingSkill = ai->GetIndexOfFartestSkill() + 1;
  ai->viewLength = ai->GetMaxSkillViewLength();
  ai->isUsingSkill = false;
  lead->ChangeToIdle();

  int ticks = 0;
  for (; ticks < 120 && lead->GetIntDirection() == -1; ++ticks) engine->Tick();
  EXPECT_LT(ticks, 120) << "still facing the wall at x "
                        << lead->gameObject()->transform.position().x;
}

// Matches that once never ended, steered as the headless runner steers them: the AI on every
// fighter, the player's lead handed over when the controls open and the partner again once it
// takes the fallen lead's place. The stalls they caught: a fighter in a skill run with its
// back to a stage wall, holding still because its view met the wall, and the one aiming at it
// charging for good, waiting for it to stop walking; team mates in each other's view holding
// each other still.
struct Stalled {
  const char* name;
  std::uint64_t seed;
  StoredKeys picks;
};

std::ostream& operator<<(std::ostream& os, const Stalled& c) { return os << c.name; }

class AutoplayedMatchTest : public BattleHarness, public ::testing::WithParamInterface<Stalled> {
 protected:
  std::string Describe(PlayerController* p) {
    if (!p) return "(gone)";
    AI* ai = p->GetComponent<AI>();
    return NameOf(p) + " hp " + std::to_string(p->health) + " at x " +
           std::to_string(p->gameObject()->transform.position().x) + " state " +
           std::to_string(static_cast<int>(p->currentState)) + " facing " +
           std::to_string(p->GetIntDirection()) + " behaviour " +
           (ai ? std::to_string(static_cast<int>(ai->current_behaviour)) : "-");
  }
};

TEST_P(AutoplayedMatchTest, IsDecided) {
  const Stalled& c = GetParam();
  Open(c.seed);
  StartBattle(c.picks);
  const int limit = 120 * 60;
  const int tick = AutoplayedTicks(limit);
  std::string fighters;
  for (int slot = 0; slot < 2; ++slot)
    fighters += "\n  " + Describe(Player(slot)) + "\n  " + Describe(Enemy(slot));
  EXPECT_LT(tick, limit) << "undecided; the fighters:" << fighters;
}

StoredKeys SoloPicks(int player, int enemy, int stage) {
  return {{"mode", 1}, {"playerIndex", player}, {"enemyIndex", enemy}, {"stage", stage}};
}
StoredKeys TeamPicks(int lead, int partner, int enemy0, int enemy1, int stage) {
  return {{"mode", 2},       {"char0", lead},   {"char1", partner},
          {"char2", enemy0}, {"char3", enemy1}, {"stage", stage}};
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayedMatchTest,
                         ::testing::Values(Stalled{"solo_wall", 7, SoloPicks(0, 3, 4)},
                                           Stalled{"solo_wall_again", 8, SoloPicks(3, 7, 3)},
                                           Stalled{"team_wall", 10, TeamPicks(1, 6, 6, 3, 3)},
                                           Stalled{"team_mates_in_each_others_view", 39,
                                                   TeamPicks(6, 7, 4, 2, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Pairs, BattleAiTest,
                         ::testing::Values(Bout{0, 1, 1}, Bout{2, 3, 2}, Bout{4, 5, 3},
                                           Bout{6, 7, 4}, Bout{1, 0, 5}));

}  // namespace
}  // namespace sl::test
