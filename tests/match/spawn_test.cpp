// Placement per mode (spawn point, side, AI, cooldowns from the slot position, charge
// speeds, training health), the start signal, the survival draw, stored indices outside the
// roster, and the hand-over to the second player-side fighter in team mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ai/ai_level.h"
#include "battle_harness.h"
#include "fighter/fighter_figure.h"
#include "fighter/skill_status.h"
#include "match/enemy_spawner.h"
#include "platform/animator.h"
#include "platform/ui/image.h"
#include "progress/skill_status_info.h"

namespace sl::test {
namespace {

using Side = PlayerController::type_object;

// One expected row of the placement table. A mode lists one row per fighter it places, and the row
// is checked twice, before the start signal and after it.
struct Placed {
  const char* slot;  // "P0" player slot 0, "E1" opponent slot 1
  // A roster index, or -1 where the pick is random (survival's opponent), which skips the name
  // check.
  int roster;
  float x;
  bool facesLeft;
  Side side;
  // Expected once StartGame has run; before that the AI must be off whatever this says.
  bool aiAfterStart;
  // Where this fighter's skills begin in the catalogue's cooldown arrays: skill k reads entry
  // offset + k, so an opponent's second skill (k = 1, offset 3) reads entry 4.
  int cooldownOffset;
  // As the catalogue has it; the training factor of five is applied in the check, not here.
  float chargeSpeed;
};

class SpawnTest : public BattleHarness {
 public:
  // Reads the slot's second character as a single digit: "E1" gives '1' - '0' = 1, so Enemy(1). A
  // first letter other than P means the opponents' side.
  PlayerController* At(const std::string& slot) {
    int i = slot[1] - '0';
    return slot[0] == 'P' ? Player(i) : Enemy(i);
  }
  // False both for a disabled AI and for a fighter that has no AI component at all.
  static bool AiOn(PlayerController* p) {
    AI* ai = p->GetComponent<AI>();
    return ai && ai->enabled();
  }
};

// For each mode the battle is loaded and examined in its countdown state, then StartGame is called
// and the AIs are examined. The order matters: once the start signal is given, the "AI off" and
// first-frame cooldown checks no longer hold.
TEST_F(SpawnTest, EachModePlacesItsFightersAsTabled) {
  // The expected numbers come from the catalogues themselves, so retuning the data doesn't break
  // this test; only the way values are assigned to slots is fixed here.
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
    // Above 0 it is the exact health expected of the opponents; at 0 no health is compared.
    float enemyHealth;  // 0: the template's
    bool trainingButtons;
    bool teamBattle;  // the AIs read the team catalogue
  };
  // In team mode char0 and char1 fill the player's side and char2 and char3 the opponents', so
  // char2 = 7 is expected in E0. The lead of each side stands 3 from the middle, the second
  // fighter 5.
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
    Reseed(kSeed);
    StartBattle(m.keys);
    EXPECT_TRUE(Shown("Canvas/Hud/ReadyText"));
    EXPECT_EQ(Shown("Canvas/RefreshPositionBtn"), m.trainingButtons);
    EXPECT_EQ(Shown("Canvas/HelpBtn"), m.trainingButtons);
    // Training trades the defend button for the refresh and help buttons, so the three are never
    // shown together.
    EXPECT_EQ(Shown("Canvas/Controls/Defend"), !m.trainingButtons);
    // Counted from the table's rows and compared below with the holder's indices, which must equal
    // the number of fighters registered per side: 2 and 2 in team mode, 1 and 1 in the others.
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
      // Without this an empty skill list would skip the loop below and pass unchecked.
      ASSERT_FALSE(f->skillStatus.empty());
      for (std::size_t k = 0; k < f->skillStatus.size(); ++k) {
        const SkillStatus* s = f->skillStatus[k].get();
        const float cd = cooldowns->skillCooldown[p.cooldownOffset + k];
        EXPECT_FLOAT_EQ(s->MAX_COOLDOWN, cd);
        // Recovering since the first frame from the catalogue's start (a slot that starts
        // ready stays at 0).
        const float start = cooldowns->startCooldown[p.cooldownOffset + k];
        // One frame of 1/60 s has gone by: a start value of 2 reads about 1.983 by now, while a
        // start value of 0 is clamped and stays 0.
        EXPECT_NEAR(s->cooldown, std::max(0.0f, start - 1 / 60.0f), 1e-4);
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
    // Called directly rather than waiting for the countdown, so the AI checks come one frame after
    // the signal.
    spawner()->StartGame();
    Ticks(1);  // the AIs' first frames read their tuning
    const AIInfo& tuning = m.teamBattle ? team->aiInfo : solo->aiInfo;
    for (const Placed& p : m.placed) {
      SCOPED_TRACE(p.slot);
      EXPECT_EQ(AiOn(At(p.slot)), p.aiAfterStart);
      // Only the player's partner is on autoController; opponents have their AI on without it. The
      // std::string is needed because comparing two const char* would compare addresses, not text.
      EXPECT_EQ(At(p.slot)->autoController, p.slot == std::string("P1"));
      if (p.aiAfterStart) {
        const AI* ai = At(p.slot)->GetComponent<AI>();
        // The opponents play at the match's level; a team mate as tuned.
        const AIInfo expected =
            p.side == Side::ENEMY ? ApplyLevel(tuning, AiLevels::Active()) : tuning;
        EXPECT_FLOAT_EQ(ai->IDLE_COOLDOWN, expected.idleCooldown);
        EXPECT_FLOAT_EQ(ai->percentUseSKillIfAvailable, expected.percentUseSKillIfAvailable);
      }
    }
  }
}

TEST_F(SpawnTest, TrainingRefreshPutsTheOpponentBackInTheMiddle) {
  StartBattle({{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 0}, {"enemyIndex", 2}});
  Seconds(1);
  PlayerController* foe = Enemy(0);
  // Well away from the middle, so that reading x = 0 afterwards can only come from the refresh.
  foe->gameObject()->transform.SetPosition({8, 0.5f, 0});
  Tap("Canvas/RefreshPositionBtn");
  EXPECT_FLOAT_EQ(foe->gameObject()->transform.position().x, 0);
  EXPECT_EQ(foe->GetComponent<Animator>()->currentState(), "Start");
  Destroy(foe->gameObject());
  Ticks(1);
  // Called directly, not through the button. There is nothing to compare: the test passes if the
  // call survives a reference whose object is gone.
  spawner()->RefreshBtnClick();  // a destroyed opponent is skipped
}

// The roster holds 16 entries, so index 15 is the one left out and 15 different names must turn up
// in the 300 draws.
TEST_F(SpawnTest, SurvivalNeverDrawsTheLastRosterEntry) {
  StartBattle({{"mode", 3}, {"playerIndex", 0}});
  std::set<std::string> drawn;
  for (int i = 0; i < 300; ++i) {
    PlayerController* e = spawner()->GenRandomEnemy();
    ASSERT_NE(e, nullptr);
    drawn.insert(NameOf(e));
    // Each drawn fighter is removed before the next draw, so that hundreds of them don't pile up
    // in the scene.
    Destroy(e->gameObject());
    Ticks(1);
  }
  EXPECT_EQ(drawn.count(Roster(kRosterFighterCount - 1)), 0u);
  // every other fighter, the player's own and the first opponents only included
  EXPECT_EQ(drawn.size(), std::size_t(kRosterFighterCount - 1));
  // GenRandomEnemy only creates a fighter; it doesn't register it with the holder, so the count
  // still stands at the battle's first opponent.
  EXPECT_EQ(holder()->currentIndexEnemy, 1);
}

// A bad pick is replaced by entry 0 on its own, leaving the other picks of the same battle as
// stored.
TEST_F(SpawnTest, StoredPicksOutsideTheRosterOrItsSideReadAsZeroAndAreLogged) {
  struct Case {
    const char* name;
    StoredKeys keys;
    std::vector<std::pair<const char*, int>> expected;  // slot, roster entry
    const char* logged;                                 // nullptr: nothing to say
  };
  // The limits show in the rows: 16 is the first index past the roster, 12 is still accepted for
  // the player, and 15 falls back to 0 as char1 but stands as char3, because being an opponent
  // only matters on the player's side.
  const Case cases[] = {
      {"player index too large",
       {{"mode", 1}, {"playerIndex", kRosterFighterCount}, {"enemyIndex", 3}},
       {{"P0", 0}, {"E0", 3}},
       "\"playerIndex\" = 16"},
      {"enemy index negative",
       {{"mode", 1}, {"playerIndex", 2}, {"enemyIndex", -1}},
       {{"P0", 2}, {"E0", 0}},
       "\"enemyIndex\" = -1"},
      {"team pick outside",
       {{"mode", 2}, {"char0", 1}, {"char1", 2}, {"char2", 99}, {"char3", 3}},
       {{"P0", 1}, {"P1", 2}, {"E0", 0}, {"E1", 3}},
       "\"char2\" = 99"},
      {"an opponent only as the player's fighter",
       {{"mode", 1}, {"playerIndex", 13}, {"enemyIndex", 3}},
       {{"P0", 0}, {"E0", 3}},
       "\"playerIndex\" = 13 (Warden) is an opponent only"},
      {"an opponent only as a team mate",
       {{"mode", 2}, {"char0", 1}, {"char1", 15}, {"char2", 2}, {"char3", 3}},
       {{"P0", 1}, {"P1", 0}, {"E0", 2}, {"E1", 3}},
       "\"char1\" = 15 (Cogwright) is an opponent only"},
      {"opponents only against the player",
       {{"mode", 2}, {"char0", 1}, {"char1", 2}, {"char2", 13}, {"char3", 15}},
       {{"P0", 1}, {"P1", 2}, {"E0", 13}, {"E1", 15}},
       nullptr},
      {"an opponent only in solo",
       {{"mode", 1}, {"playerIndex", 12}, {"enemyIndex", 14}},
       {{"P0", 12}, {"E0", 14}},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reseed(kSeed);
    // Cleared before the battle loads, since the picks are read and reported during loading; a
    // message left from an earlier row would otherwise satisfy or spoil this one.
    Log::Clear();
    StartBattle(c.keys);
    for (auto [slot, roster] : c.expected) EXPECT_EQ(NameOf(At(slot)), Roster(roster)) << slot;
    if (c.logged) {
      EXPECT_TRUE(Log::Contains(c.logged));
    } else {
      EXPECT_FALSE(Log::Contains("PlayerSpawner: stored")) << "every pick stands";
    }
  }
}

// Survival draws from every entry but the last: the first two opponents only come up, the
// third never, whatever the seed.
TEST_F(SpawnTest, SurvivalDrawsOpponentsOnlyButNeverTheLastEntryOverManySeeds) {
  // Shared by all seeds: each gives the battle's own first opponent plus 8 draws, so 20 seeds make
  // 180 names to collect.
  std::set<std::string> drawn;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Reseed(seed);
    StartBattle({{"mode", 3}, {"playerIndex", 0}});
    ASSERT_NE(Enemy(0), nullptr) << seed;
    drawn.insert(NameOf(Enemy(0)));
    for (int i = 0; i < 8; ++i) {
      PlayerController* e = spawner()->GenRandomEnemy();
      ASSERT_NE(e, nullptr) << seed;
      drawn.insert(NameOf(e));
      Destroy(e->gameObject());
      Ticks(1);
    }
  }
  for (int i = 0; i < kRosterFighterCount; ++i)
    EXPECT_EQ(drawn.count(Roster(i)), i == kRosterFighterCount - 1 ? 0u : 1u) << Roster(i);
}

// A mirror match: the opponent's copy of a fighter the player's side has wears the second
// palette; every other fighter its own colours. Every roster fighter has a second palette.
TEST_F(SpawnTest, MirrorCopiesOfTheOpponentsSideWearTheSecondPalette) {
  // A fighter in its own colours draws its figure itself, so a difference between the two means
  // the second palette. A missing fighter reads as false.
  auto wears = [](PlayerController* p) {
    return p &&
           p->GetComponent<FighterFigure>()->drawn() != p->GetComponent<FighterFigure>()->figure();
  };
  struct Case {
    const char* name;
    StoredKeys keys;
    std::vector<bool> players, enemies;
  };
  // Only a match across the sides counts: with char1 = char2 = 1 the first opponent changes
  // colours, while char0 = char1 = 0 against char2 = char3 = 2 changes nobody. The player's side
  // keeps its own colours in each row.
  const Case cases[] = {
      {"solo, same fighter", {{"mode", 1}, {"playerIndex", 3}, {"enemyIndex", 3}}, {false}, {true}},
      {"solo, two fighters",
       {{"mode", 1}, {"playerIndex", 3}, {"enemyIndex", 4}},
       {false},
       {false}},
      {"team, the partner's twin",
       {{"mode", 2}, {"char0", 0}, {"char1", 1}, {"char2", 1}, {"char3", 2}},
       {false, false},
       {true, false}},
      {"team, twins on one side only",
       {{"mode", 2}, {"char0", 0}, {"char1", 0}, {"char2", 2}, {"char3", 2}},
       {false, false},
       {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reseed(kSeed);
    StartBattle(c.keys);
    for (std::size_t i = 0; i < c.players.size(); ++i)
      EXPECT_EQ(wears(Player(static_cast<int>(i))), c.players[i]) << "player " << i;
    for (std::size_t i = 0; i < c.enemies.size(); ++i)
      EXPECT_EQ(wears(Enemy(static_cast<int>(i))), c.enemies[i]) << "enemy " << i;
    // The opponent's HUD portrait is its lead's, in the same palette.
    const std::string portrait =
        scene().Find("Canvas/Portraits/EnemyFrame/EnemyIcon")->GetComponent<Image>()->sprite;
    EXPECT_EQ(portrait.ends_with("/second"), c.enemies[0]) << portrait;
  }
  // Checked on the templates, so fighters that no row above puts in a battle are covered too.
  for (int i = 0; i < kRosterFighterCount; ++i) {
    const FighterFigure* f = engine->FindTemplate(Roster(i))->GetComponent<FighterFigure>();
    ASSERT_NE(f, nullptr) << Roster(i);
    const Figure second = InSecondPalette(*f->figure());
    int changed = 0;
    for (std::size_t k = 0; k < second.parts.size(); ++k)
      changed += !(second.parts[k].color == f->figure()->parts[k].color);
    // Multiplied rather than divided so that the third isn't rounded down: of 10 parts, 3 changed
    // give 9 and fail, 4 give 12 and pass.
    EXPECT_GE(changed * 3, static_cast<int>(second.parts.size()))
        << Roster(i) << ": a third of the parts change";
  }
}

// Modes 1 to 3 are the ones that place fighters; 0 must leave both sides empty and be reported in
// the log with its key and value.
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
  // This turns the partner's AI on, which is what makes its switching off at the hand-over visible
  // below.
  spawner()->StartGame();
  // Held by Ref because the lead is removed during the test, and the Ref then reads as empty where
  // a plain pointer would dangle.
  Ref<PlayerController> lead(Player(0)), partner(Player(1));
  EXPECT_EQ(TextAt("Canvas/Portraits/PlayerName"), "BRENNIC + CORVEL") << "both of the side";
  EXPECT_EQ(TextAt("Canvas/Portraits/EnemyName"), "OSKEL + VASKOR");
  KnockOut(lead.get());
  EXPECT_TRUE(holder()->hasSwitchPlayer);
  EXPECT_EQ(TextAt("Canvas/Portraits/PlayerName"), "CORVEL") << "the HUD shows the partner";
  EXPECT_EQ(scene().Find("Canvas/Portraits/PlayerFrame/PlayerIcon")->GetComponent<Image>()->sprite,
            "portrait/Corvel");
  EXPECT_FALSE(partner->autoController);
  EXPECT_FALSE(SpawnTest::AiOn(partner.get()));
  // A second call changes nothing: the hand-over happens once.
  partner->GetComponent<AI>()->SetEnabled(true);
  // The AI was just turned on by hand: a hand-over that ran again would turn it off, so finding it
  // still on shows the call did nothing.
  holder()->SwtichPlayer();
  EXPECT_TRUE(SpawnTest::AiOn(partner.get()));
  partner->GetComponent<AI>()->SetEnabled(false);
  // Long enough for the fallen lead to be removed, and also for the result to appear if the match
  // had wrongly ended with the lead's fall.
  Seconds(2.1);
  EXPECT_FALSE(lead);  // removed; slot 0 now reads empty
  EXPECT_EQ(State(), GameState::Playing);
  EXPECT_GT(HealthWatcher::instance->currentPlayersHealth, 0);
  KnockOut(partner.get());
  Seconds(2.1);
  EXPECT_EQ(State(), GameState::GameOver);
  EXPECT_EQ(TextAt("Canvas/GameOverPanel/ResultText"), "YOU LOSE");
}

// With the partner already down there is nobody to take over, so the lead's fall empties the side
// and ends the match.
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
  // Builds a spawner by hand with a roster of two. Its fields are filled after AddComponent but
  // before the caller's first tick, which is when the opponent gets placed.
  EnemySpawner* Make(bool testMode) {
    GameObject* point = scene().CreateObject("Point");
    point->transform.SetPosition({2, 1, 0});
    // Half a turn about the vertical axis, which the placed fighter must take over: it is expected
    // to face left.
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
  // Stored pick, then the roster entry expected. With two entries 1 is the last valid index, so 5
  // and -3 both read as 0.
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
    // Unlike the battle's fighters, this one needs no start signal: its AI is on from the first
    // frame.
    EXPECT_TRUE(e->GetComponent<AI>()->enabled());
    EXPECT_FLOAT_EQ(e->gameObject()->transform.position().x, 2);
    EXPECT_TRUE(e->gameObject()->transform.FacesLeft());
    // A message is expected exactly when the pick was replaced: for 5 and -3, but not for 1.
    EXPECT_EQ(Log::Contains("\"enemyIndex\" = " + std::to_string(stored)), stored != placed);
  }
  Open(kSeed);
  // In test mode the spawner places nobody, even with a roster and a spawn point in hand.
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
    // The holder sits on the same object as the spawner. Nothing here links the two, yet the test
    // reads the spawner's characterHolder after a tick.
    o->AddComponent<CharacterHolder>();
    auto* s = o->AddComponent<PlayerSpawner>();
    for (int i = 0; i < rosterSize; ++i)
      s->players.emplace_back(engine->templates().Find(Roster(i)));
    // The numbers only go into the names of the children; no position is set on the points here.
    for (float x : {-3.0f, 3.0f, -5.0f, 5.0f})
      s->spawnPoint.emplace_back(o->AddChild("Point" + std::to_string(x)));
    return s;
  }
};

// Leaving out the last entry can't apply to a roster of one: the sole fighter is both the first
// opponent and the next draw. An empty roster gives null from the draw, registers no player and is
// logged.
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
