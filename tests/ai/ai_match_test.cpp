// Two computer-steered fighters, the player's handed over as --autoplay does, fight on a
// walled stage with the shipped tuning until one falls.
#include <set>

#include "ai/autoplay.h"
#include "ai_fixture.h"

namespace sl::test {
namespace {

// Runs a whole match between two AI-steered fighters once per random seed, ticking the engine
// until one has no health left or the time limit is reached. On the way it collects the behaviours
// both fighters pass through, so a match that ends without using the main ones still fails.
class AiMatchTest : public AiStage, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(AiMatchTest, EndsWithAFallWithinTwoMinutes) {
  Resources::SetRoot(shipped);
  engine.random().Seed(GetParam());
  auto* limits = engine.CreateObject("GameController")->AddComponent<GameController>();
  limits->minPointX = -9.5f;
  limits->maxPointX = 9.5f;
  auto* guard = tmpl->GetComponent<DefendAI>();
  guard->percentDefend = 0.5f;
  guard->timeDefend = 1;

  PlayerController* lead = Spawn(Side::PLAYER, -4);
  PlayerController* opponent = Spawn(Side::ENEMY, 4, true);
  Settle();
  for (PlayerController* p : {lead, opponent})
    for (int slot = 1; slot <= 3; ++slot) Ready(p, slot);
  HandToAI(*lead);
  Steer(opponent);

  // At 60 ticks a second this is 7200 ticks, the two minutes of the test's name.
  const int limit = 120 * 60;
  int tick = 0;
  std::set<Behaviour> seen;
  for (; tick < limit && lead->health > 0 && opponent->health > 0; ++tick) {
    engine.Tick();
    for (PlayerController* p : {lead, opponent}) {
      seen.insert(p->GetComponent<AI>()->current_behaviour);
      // Checked on every tick, so a fall ends the test at once and is not reported later as a
      // match that ran out of time.
      ASSERT_GT(p->gameObject()->transform.position().y, 0) << "fell off the stage";
    }
  }
  EXPECT_LT(tick, limit) << "health left: " << lead->health << " / " << opponent->health;
  EXPECT_TRUE(lead->health <= 0 || opponent->health <= 0);
  for (Behaviour b : {Behaviour::SIMPLE_ATTACK, Behaviour::SKILL_ATTACK, Behaviour::AFTER_SKILL,
                      Behaviour::IDLE, Behaviour::DAMAGED})
    EXPECT_TRUE(seen.count(b)) << "never " << static_cast<int>(b);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AiMatchTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace sl::test
