// Placement per mode (spawn point, side, AI, cooldowns from the slot position, charge
// speeds, training health), the start signal, the survival draw, stored indices outside the
// roster, and the hand-over to the second player-side fighter in team mode.
#include <gtest/gtest.h>

#include <set>

#include "battle_harness.h"
#include "fighter/skill_status.h"
#include "match/enemy_spawner.h"
#include "platform/animator.h"
#include "progress/skill_status_info.h"

namespace sl::test {
namespace {

using Side = PlayerController::type_object;

struct Placed {
  const char* slot;  // "P0" player slot 0, "E1" opponent slot 1
  int roster;
  float x;
  bool facesLeft;
  Side side;
  bool aiAfterStart;
  int cooldownOffset;
  float chargeSpeed;
};

class SpawnTest : public BattleHarness {
 public:
  PlayerController* At(const std::string& slot) {
    int i = slot[1] - '0';
    return slot[0] == 'P' ? Player(i) : Enemy(i);
  }
  static bool AiOn(PlayerController* p) {
    AI* ai = p->GetComponent<AI>();
    return ai && ai->enabled();
  }
};

TEST_F(SpawnTest, EachModePlacesItsFightersAsTabled) {
  const auto cooldowns = SkillStatusInfo::Load(SkillStatusInfo::kCatalogue);
  const auto solo = AiInfoContainer::Load(AiInfoContainer::kSoloCatalogue);
  const auto team = AiInfoContainer::Load(AiInfoContainer::kTeamCatalogue);
  ASSERT_TRUE(cooldowns && solo && team);
  const float soloP = solo->aiInfo.chargeSpeed, soloE = solo->aiInfo.enemyChargeSpeed;
  const float teamP = team->aiInfo.chargeSpeed, teamE = team->aiInfo.enemyChargeSpeed;
  struct Mode {
    const char* name;
    StoredKeys keys;
    std::vector<Placed> placed;
    float enemyHealth;  // 0: the template's
    bool trainingButtons;
    bool teamBattle;  // the AIs read the team catalogue
  };
  const Mode modes[] = {
      {"solo",
       {{"mode", 1}, {"playerIndex", 2}, {"enemyIndex", 5}},
       {{"P0", 2, -3, false, Side::PLAYER, false, 0, soloP},
        {"E0", 5, 3, true, Side::ENEMY, true, 3, soloE}},
       0,
       false,
       false},
      {"training",
       {{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 1}, {"enemyIndex", 1}},
       {{"P0", 1, -3, false, Side::PLAYER, false, 0, soloP},
        {"E0", 1, 3, true, Side::ENEMY, false, 3, soloE}},
       10000,
       true,
       false},
      {"team",
       {{"mode", 2}, {"char0", 4}, {"char1", 6}, {"char2", 7}, {"char3", 0}},
       {{"P0", 4, -3, false, Side::PLAYER, false, 0, teamP},
        {"P1", 6, -5, false, Side::PLAYER, true, 0, teamE},  // the partner charges like a foe
        {"E0", 7, 3, true, Side::ENEMY, true, 3, teamE},
        {"E1", 0, 5, true, Side::ENEMY, true, 3, teamE}},
       0,
       false,
       true},
      {"survival",
       {{"mode", 3}, {"playerIndex", 3}},
       {{"P0", 3, -3, false, Side::PLAYER, false, 0, soloP},
        {"E0", -1, 3, true, Side::ENEMY, true, 3, soloE}},
       0,
       false,
       false},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    Open(kSeed);
    StartBattle(m.keys);
    EXPECT_TRUE(Shown("Canvas/Hud/ReadyText"));
    EXPECT_EQ(Shown("Canvas/RefreshPositionBtn"), m.trainingButtons);
    EXPECT_EQ(Shown("Canvas/HelpBtn"), m.trainingButtons);
    EXPECT_EQ(Shown("Canvas/Controls/Defend"), !m.trainingButtons);
    int players = 0, enemies = 0;
    for (const Placed& p : m.placed) {
      SCOPED_TRACE(p.slot);
      PlayerController* f = At(p.slot);
      ASSERT_NE(f, nullptr);
      (p.side == Side::PLAYER ? players : enemies)++;
      if (p.roster >= 0) {
        EXPECT_EQ(NameOf(f), Roster(p.roster));
      }
      EXPECT_FLOAT_EQ(f->gameObject()->transform.position().x, p.x);
      EXPECT_EQ(f->gameObject()->transform.FacesLeft(), p.facesLeft);
      EXPECT_EQ(f->currentTypeObject, p.side);
      EXPECT_EQ(f->gameObject()->tag, p.side == Side::PLAYER ? "Player" : "Enemy");
      EXPECT_FALSE(AiOn(f));  // nobody moves before the countdown ends
      ASSERT_FALSE(f->skillStatus.empty());
      for (std::size_t k = 0; k < f->skillStatus.size(); ++k) {
        const SkillStatus* s = f->skillStatus[k].get();
        const float cd = cooldowns->skillCooldown[p.cooldownOffset + k];
        EXPECT_FLOAT_EQ(s->MAX_COOLDOWN, cd);
        EXPECT_NEAR(s->cooldown, cd - 1 / 60.0f, 1e-4);  // recovering since the first frame
        // Training charges five times faster from the slot's first frame.
        EXPECT_FLOAT_EQ(s->fastChargeSpeed, p.chargeSpeed * (m.trainingButtons ? 5 : 1));
      }
      if (p.side == Side::ENEMY && m.enemyHealth > 0) {
        EXPECT_FLOAT_EQ(f->health, m.enemyHealth);
      }
    }
    EXPECT_EQ(holder()->currentIndexPlayer, players);
    EXPECT_EQ(holder()->currentIndexEnemy, enemies);

    EXPECT_EQ(spawner()->isTeamBattle, m.teamBattle);
    spawner()->StartGame();
    Ticks(1);  // the AIs' first frames read their tuning
    const AIInfo& tuning = m.teamBattle ? team->aiInfo : solo->aiInfo;
    for (const Placed& p : m.placed) {
      SCOPED_TRACE(p.slot);
      EXPECT_EQ(AiOn(At(p.slot)), p.aiAfterStart);
      EXPECT_EQ(At(p.slot)->autoController, p.slot == std::string("P1"));
      if (p.aiAfterStart) {
        const AI* ai = At(p.slot)->GetComponent<AI>();
        EXPECT_FLOAT_EQ(ai->IDLE_COOLDOWN, tuning.idleCooldown);
        EXPECT_FLOAT_EQ(ai->percentUseSKillIfAvailable, tuning.percentUseSKillIfAvailable);
      }
    }
  }
}

TEST_F(SpawnTest, TrainingRefreshPutsTheOpponentBackInTheMiddle) {
  StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 2}});
  Seconds(1);
  PlayerController* foe = Enemy(0);
  foe->gameObject()->transform.SetPosition({8, 0.5f, 0});
  Tap("Canvas/RefreshPositionBtn");
  EXPECT_FLOAT_EQ(foe->gameObject()->transform.position().x, 0);
  EXPECT_EQ(foe->GetComponent<Animator>()->currentState(), "Start");
  Destroy(foe->gameObject());
  Ticks(1);
  spawner()->RefreshBtnClick();  // a destroyed opponent is skipped
}

TEST_F(SpawnTest, SurvivalNeverDrawsTheLastRosterEntry) {
  StartBattle({{"mode", 3}, {"playerIndex", 0}});
  std::set<std::string> drawn;
  for (int i = 0; i < 300; ++i) {
    PlayerController* e = spawner()->GenRandomEnemy();
    ASSERT_NE(e, nullptr);
    drawn.insert(NameOf(e));
    Destroy(e->gameObject());
    Ticks(1);
  }
  EXPECT_EQ(drawn.count(Roster(7)), 0u);
  EXPECT_EQ(drawn.size(), 7u);  // every other fighter, the player's own included
  EXPECT_EQ(holder()->currentIndexEnemy, 1);
}

TEST_F(SpawnTest, StoredIndicesOutsideTheRosterReadAsZeroAndAreLogged) {
  struct Case {
    const char* name;
    StoredKeys keys;
    std::vector<std::pair<const char*, int>> expected;  // slot, roster entry
    const char* logged;
  };
  const Case cases[] = {
      {"player index too large",
       {{"mode", 1}, {"playerIndex", 8}, {"enemyIndex", 3}},
       {{"P0", 0}, {"E0", 3}},
       "\"playerIndex\" = 8"},
      {"enemy index negative",
       {{"mode", 1}, {"playerIndex", 2}, {"enemyIndex", -1}},
       {{"P0", 2}, {"E0", 0}},
       "\"enemyIndex\" = -1"},
      {"team pick outside",
       {{"mode", 2}, {"char0", 1}, {"char1", 2}, {"char2", 99}, {"char3", 3}},
       {{"P0", 1}, {"P1", 2}, {"E0", 0}, {"E1", 3}},
       "\"char2\" = 99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kSeed);
    Log::Clear();
    StartBattle(c.keys);
    for (auto [slot, roster] : c.expected) EXPECT_EQ(NameOf(At(slot)), Roster(roster)) << slot;
    EXPECT_TRUE(Log::Contains(c.logged));
  }
}

TEST_F(SpawnTest, AnUnknownModePlacesNothingAndShowsNoCountdown) {
  StartBattle({{"mode", 0}, {"playerIndex", 1}});
  EXPECT_EQ(holder()->currentIndexPlayer, 0);
  EXPECT_EQ(holder()->currentIndexEnemy, 0);
  EXPECT_FALSE(Shown("Canvas/Hud/ReadyText"));
  EXPECT_TRUE(Log::Contains("\"mode\" = 0"));
  Seconds(1);  // cameras and watcher run on an empty stage
  EXPECT_EQ(State(), GameState::Playing);
}

TEST_F(SpawnTest, TeamLeadFallingHandsControlToThePartnerOnce) {
  StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 1}, {"char2", 2}, {"char3", 3}});
  spawner()->StartGame();
  Ref<PlayerController> lead(Player(0)), partner(Player(1));
  KnockOut(lead.get());
  EXPECT_TRUE(holder()->hasSwitchPlayer);
  EXPECT_FALSE(partner->autoController);
  EXPECT_FALSE(SpawnTest::AiOn(partner.get()));
  // A second call changes nothing: the hand-over happens once.
  partner->GetComponent<AI>()->SetEnabled(true);
  holder()->SwtichPlayer();
  EXPECT_TRUE(SpawnTest::AiOn(partner.get()));
  partner->GetComponent<AI>()->SetEnabled(false);
  Seconds(2.1);
  EXPECT_FALSE(lead);  // removed; slot 0 now reads empty
  EXPECT_EQ(State(), GameState::Playing);
  EXPECT_GT(HealthWatcher::instance->currentPlayersHealth, 0);
  KnockOut(partner.get());
  Seconds(2.1);
  EXPECT_EQ(State(), GameState::GameOver);
  EXPECT_EQ(TextAt("Canvas/GameOverPanel/ResultText"), "You Loose");
}

TEST_F(SpawnTest, NoHandOverWhenThePartnerFellFirst) {
  StartBattle({{"mode", 2}, {"char0", 0}, {"char1", 1}, {"char2", 2}, {"char3", 3}});
  spawner()->StartGame();
  KnockOut(Player(1));
  Ticks(1);
  KnockOut(Player(0));
  EXPECT_FALSE(holder()->hasSwitchPlayer);
  Seconds(2.1);
  EXPECT_EQ(State(), GameState::GameOver);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

class EnemySpawnerTest : public BattleHarness {
 public:
  EnemySpawner* Make(bool testMode) {
    GameObject* point = scene().CreateObject("Point");
    point->transform.SetPosition({2, 1, 0});
    point->transform.SetEulerAngles({0, 180, 0});
    GameObject* o = scene().CreateObject("EnemySpawner");
    auto* s = o->AddComponent<EnemySpawner>();
    for (int i = 0; i < 2; ++i) s->enemies.emplace_back(engine->templates().Find(Roster(i)));
    s->spawnPoint = Ref<GameObject>(point);
    s->isTestMode = testMode;
    return s;
  }
};

TEST_F(EnemySpawnerTest, PlacesTheStoredOpponentWithItsAiOn) {
  const std::pair<int, int> picks[] = {{1, 1}, {5, 0}, {-3, 0}};
  for (auto [stored, placed] : picks) {
    SCOPED_TRACE(stored);
    Open(kSeed);
    store->SetInt("enemyIndex", stored);
    EnemySpawner* s = Make(false);
    Ticks(1);
    PlayerController* e = s->enemyController.get();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(EnemySpawner::instance.get(), s);
    EXPECT_EQ(NameOf(e), Roster(placed));
    EXPECT_EQ(e->currentTypeObject, PlayerController::type_object::ENEMY);
    EXPECT_TRUE(e->GetComponent<AI>()->enabled());
    EXPECT_FLOAT_EQ(e->gameObject()->transform.position().x, 2);
    EXPECT_TRUE(e->gameObject()->transform.FacesLeft());
    EXPECT_EQ(Log::Contains("\"enemyIndex\" = " + std::to_string(stored)), stored != placed);
  }
  Open(kSeed);
  EnemySpawner* idle = Make(true);
  Ticks(1);
  EXPECT_FALSE(idle->enemyController);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

class SmallRosterTest : public BattleHarness {
 public:
  // A spawner of its own with the given roster, outside the battle scene.
  PlayerSpawner* Make(int rosterSize) {
    GameObject* o = scene().CreateObject("Spawner");
    o->AddComponent<CharacterHolder>();
    auto* s = o->AddComponent<PlayerSpawner>();
    for (int i = 0; i < rosterSize; ++i)
      s->players.emplace_back(engine->templates().Find(Roster(i)));
    for (float x : {-3.0f, 3.0f, -5.0f, 5.0f})
      s->spawnPoint.emplace_back(o->AddChild("Point" + std::to_string(x)));
    return s;
  }
};

TEST_F(SmallRosterTest, ARosterOfOneDrawsItAndAnEmptyOnePlacesNothing) {
  store->SetInt("mode", 3);
  PlayerSpawner* one = Make(1);
  Ticks(1);
  EXPECT_EQ(NameOf(one->characterHolder->Enemy(0)), Roster(0));
  EXPECT_EQ(NameOf(one->GenRandomEnemy()), Roster(0));

  Open(kSeed);
  PlayerSpawner* none = Make(0);
  Ticks(1);
  EXPECT_EQ(none->characterHolder->currentIndexPlayer, 0);
  EXPECT_EQ(none->GenRandomEnemy(), nullptr);
  EXPECT_TRUE(Log::Contains("roster is empty"));
}

}  // namespace
}  // namespace sl::test
