// The AI's first frame: which catalogue it reads and what a missing one does; and handing
// the player's fighter to the AI as a team mate is handed.
#include <filesystem>

#include "ai/autoplay.h"
#include "ai_fixture.h"
#include "match/character_holder.h"

namespace sl::test {
namespace {

class TuningTest : public AiStage {};

TEST_F(TuningTest, FirstFrameReadsTheCatalogueOfTheKindOfMatch) {
  AIInfo solo = PinnedTuning(), team = PinnedTuning();
  solo.idleCooldown = 0.25f;
  solo.maxTimeChangeDirection = 4;
  team.idleCooldown = 0.75f;
  team.maxTimeChangeDirection = 7;
  team.jumpbackDistance = 2.5f;
  WriteTuning(solo, &team);
  auto* spawner = engine.CreateObject("Spawner")->AddComponent<PlayerSpawner>();
  for (bool teamed : {false, true}) {
    SCOPED_TRACE(teamed ? "team" : "solo");
    spawner->isTeamBattle = teamed;
    PlayerController* p = Spawn(Side::ENEMY, 0);
    AI* ai = Steer(p);
    engine.Tick();
    const AIInfo& want = teamed ? team : solo;
    EXPECT_FLOAT_EQ(ai->IDLE_COOLDOWN, want.idleCooldown);
    EXPECT_EQ(ai->maxTimeChangeDirection, want.maxTimeChangeDirection);
    EXPECT_FLOAT_EQ(ai->jumpBackDistance, want.jumpbackDistance);
    EXPECT_FLOAT_EQ(ai->attackViewLength, want.atkViewLength);
    Destroy(p->gameObject());
    engine.Tick();
  }
}

TEST_F(TuningTest, MissingCatalogueIsReportedAndTheTemplateValuesStay) {
  std::filesystem::remove(assets / "catalogues/characterInfo.xml");
  Log::Clear();
  PlayerController* p = Spawn(Side::ENEMY, 0);
  AI* ai = Steer(p);
  engine.Tick();
  EXPECT_TRUE(Log::Contains("characterInfo"));
  EXPECT_FLOAT_EQ(ai->IDLE_COOLDOWN, tmpl->GetComponent<AI>()->IDLE_COOLDOWN);
  engine.RunTicks(120);  // and it still plays
}

TEST_F(TuningTest, ShortReachListIsReported) {
  tmpl->GetComponent<AI>()->skillViewsLength = {3};
  Log::Clear();
  Steer(Spawn(Side::ENEMY, 0));
  engine.Tick();
  EXPECT_TRUE(Log::Contains("3 skill slots but 1 skillViewsLength"));
}

class HandoverTest : public AiStage {};

TEST_F(HandoverTest, LeadFighterGoesToTheAiAsATeamMateDoes) {
  auto* spawnerObj = engine.CreateObject("Spawner");
  auto* holder = spawnerObj->AddComponent<CharacterHolder>();
  spawnerObj->AddComponent<PlayerSpawner>();
  EXPECT_FALSE(AutoplayLeadFighter());  // nobody placed yet

  PlayerController* lead = Spawn(Side::PLAYER, -2);
  PlayerController* opponent = Spawn(Side::ENEMY, 2, true);
  holder->AddPlayer(lead);
  Settle();
  ASSERT_TRUE(AutoplayLeadFighter());
  EXPECT_TRUE(lead->autoController);
  EXPECT_FALSE(lead->IsPlayerControlled());
  AI* ai = lead->GetComponent<AI>();
  EXPECT_TRUE(ai->enabled());
  EXPECT_FALSE(lead->GetComponent<DefendAI>()->enabled());  // never guards

  engine.Tick();
  EXPECT_EQ(ai->enemy.get(), opponent);
  EXPECT_EQ(lead->currentState, State::MOVING);  // walks in on its own

  // Defend energy is the player's alone: a guard by the AI costs none.
  lead->ChangeToIdle();
  ai->current_behaviour = Behaviour::DEFEND;
  lead->ChangeToDefend();
  float energy = lead->currentTimeDefend;
  engine.RunTicks(30);
  EXPECT_FLOAT_EQ(lead->currentTimeDefend, energy);
}

}  // namespace
}  // namespace sl::test
