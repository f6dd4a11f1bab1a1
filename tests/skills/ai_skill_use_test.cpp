// The AI uses every skill of the first four fighters, and lands each: in AI-against-AI solo
// matches, each slot is cast and at least one of its casts hurts the opponent, so the reach the
// AI waits for (skillViewsLength) is the skill's own.
#include "ai/autoplay.h"
#include "fighter/skill_status.h"
#include "match/battle_harness.h"

namespace sl::test {
namespace {

class AiSkillUse : public BattleHarness {};

TEST_F(AiSkillUse, EverySlotIsCastAndLands) {
  for (int fighter = 0; fighter < 4; ++fighter) {
    SCOPED_TRACE(Roster(fighter));
    bool cast[3] = {}, landed[3] = {};
    for (std::uint64_t seed = 1; seed <= 6 && !(landed[0] && landed[1] && landed[2]); ++seed) {
      Open(seed);
      const int other = (fighter + 1 + static_cast<int>(seed)) % 8;
      Solo(other, fighter, 1 + static_cast<int>(seed % 4));
      Seconds(1);
      spawner()->StartGame();
      ASSERT_TRUE(AutoplayLeadFighter());
      PlayerController* ai = Enemy(0);
      PlayerController* target = Player(0);
      ASSERT_TRUE(ai && target);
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
        if (slot >= 0 && !ai->IsUsingSkill() &&
            ai->currentState != PlayerController::type_state::STUN)
          slot = -1;
      }
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(cast[i]) << "slot " << i + 1 << " never cast";
      EXPECT_TRUE(landed[i]) << "slot " << i + 1 << " never landed";
    }
  }
}

}  // namespace
}  // namespace sl::test
