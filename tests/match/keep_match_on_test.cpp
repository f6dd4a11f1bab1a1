// The battle scene switches its match controller back on at its first frame: a controller
// saved switched off still ends the match.
#include "match/battle_harness.h"

namespace sl::test {
namespace {

class KeepMatchOn : public BattleHarness {};

TEST_F(KeepMatchOn, AControllerSwitchedOffIsOnAgainFromTheFirstFrame) {
  store->SetInt("mode", 1);
  engine->LoadSceneNow(kBattleSceneIndex);
  GameController* gc = controller();
  ASSERT_NE(gc, nullptr);
  gc->SetEnabled(false);
  engine->Tick();
  EXPECT_TRUE(gc->enabled());
  // And the match it runs ends.
  for (int i = 0; i < 600 && !(Enemy(0) && Enemy(0)->GetComponent<AI>()->enabled()); ++i) Ticks(1);
  KnockOut(Enemy(0));
  Seconds(5);
  EXPECT_EQ(State(), GameState::GameOver);
}

}  // namespace
}  // namespace sl::test
