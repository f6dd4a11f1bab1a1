// Kid Gumra's skills cast by the AI in headless solo matches from the game's own data: every
// slot is cast and lands (every skill's own checks are in the roster's skill table).
#include "ai/autoplay.h"
#include "fighter/skill_status.h"
#include "match/battle_harness.h"

namespace sl::test {
namespace {

using S = PlayerController::type_state;

constexpr int kKidGumra = 12;

using KidGumraSkills = BattleHarness;

// The AI casts each of the cub's slots against another fighter and lands it: the reach it
// waits for (skillViewsLength) is the skill's own. The leap and stone lands in few of the
// AI's casts (one in seven over these matches), so the search runs to sixteen matches.
TEST_F(KidGumraSkills, TheAiCastsEverySlotAndLandsIt) {
  bool cast[3] = {}, landed[3] = {};
  for (std::uint64_t seed = 1; seed <= 16 && !(landed[0] && landed[1] && landed[2]); ++seed) {
    Open(seed);
    store->SetInt("aiLevel", 1);  // normal: the skills as tuned
    Solo(static_cast<int>(seed % 8), kKidGumra, 1 + static_cast<int>(seed % 4));
    Seconds(1);
    spawner()->StartGame();
    ASSERT_TRUE(AutoplayLeadFighter());
    PlayerController* ai = Enemy(0);
    PlayerController* target = Player(0);
    ASSERT_TRUE(ai && target);
    ASSERT_EQ(NameOf(ai), "KidGumra");
    int slot = -1;
    bool ready[3] = {};
    float before = target->health;
    for (int tick = 0; tick < 120 * 60 && ai->health > 0 && target->health > 0; ++tick) {
      for (int i = 0; i < 3; ++i) ready[i] = ai->skillStatus[i]->canUseSkill;
      engine->Tick();
      for (int i = 0; i < 3; ++i)
        if (ready[i] && !ai->skillStatus[i]->canUseSkill) {
          slot = i, cast[i] = true;
          before = target->health;
        }
      if (slot >= 0 && target->health < before) landed[slot] = true;
      if (slot >= 0 && !ai->IsUsingSkill() && ai->currentState != S::STUN) slot = -1;
    }
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(cast[i]) << "slot " << i + 1 << " never cast";
    EXPECT_TRUE(landed[i]) << "slot " << i + 1 << " never landed";
  }
}

}  // namespace
}  // namespace sl::test
