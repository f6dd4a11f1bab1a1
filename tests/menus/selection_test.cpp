// The selection panel through the real menu scene: each mode's steps, what Play stores and
// loads, buying, the random pick, stored values outside their lists, and the way back from
// a played match.
#include <sqlite3.h>

#include <functional>
#include <set>

#include "fighter/player_controller.h"
#include "match/char_icon.h"
#include "match/character_holder.h"
#include "match/game_controller.h"
#include "match/player_spawner.h"
#include "menu_harness.h"
#include "platform/store.h"
#include "progress/roster.h"

namespace sl::test {
namespace {

// Walks the selection panel from the menu into the battle and back, checking after each touch what
// is marked, previewed and written in the message line, and at the end what was stored. A test
// usually opens the scene on chosen values, enters a mode with OpenMode, then touches panel paths
// in the order the mode demands, since each step moves on from the pick before it. Coins, unlocks
// and picks are shared through the store, while prices live in DataScript and can be changed by a
// test before the panel uses them. Fighters and stages are named by index, and an index of -1
// stands for no pick.
class Selection : public MenuHarness {
 public:
  static std::string Portrait(int i) {
    return "portrait/" + std::string(kRoster[static_cast<std::size_t>(i)].name);
  }
  std::string Preview(const std::string& group, const std::string& slot) {
    return SpriteOf(Panel(group + "/" + slot + "/Icon"));
  }
  // All four conditions count: a panel that shows the stages but still leaves the fighter grid or
  // the random button up is not on the stage step.
  bool OnStagePanel() {
    return Shown(Panel("StagePanel")) && Shown(Panel("StartGameBtn")) &&
           !Shown(Panel("CharactersPanel")) && !Shown(Panel("RandomBtn"));
  }
};

// Each mode's walk: what the panel shows after each step and what it stores.
TEST_F(Selection, EveryModeWalksItsStepsAndPlayStoresThePicks) {
  // The check takes the fixture as an argument, so the step tables can be built from lambdas that
  // do not capture the test.
  struct Step {
    const char* tap;                      // a panel path
    std::function<void(Selection&)> see;  // checked after the tap
  };
  struct Case {
    const char* modeButton;
    std::vector<Step> steps;
    std::vector<std::pair<std::string, int>> stored;
  };
  // Returns a check for one half of the solo walk: with true only the player's next button may
  // show, with false only the opponent's. Either way the stages must not be up yet.
  const auto single = [](bool playerStep) {
    return [playerStep](Selection& t) {
      EXPECT_EQ(t.Shown(Panel("SingleGroup/NextPlayerBtn")), playerStep);
      EXPECT_EQ(t.Shown(Panel("SingleGroup/NextEnemyBtn")), !playerStep);
      EXPECT_FALSE(t.OnStagePanel());
    };
  };
  const auto onStages = [](Selection& t) { EXPECT_TRUE(t.OnStagePanel()); };
  const auto nothing = [](Selection&) {};
  // Solo and training walk the same steps, so both cases are built from here. The inner check
  // holds single by reference, which is fine only because the steps are run before this test body
  // ends.
  const auto soloSteps = [&](Selection&) {
    return std::vector<Step>{
        {"CharactersPanel/Char2",
         [](Selection& t) { EXPECT_EQ(t.Preview("SingleGroup", "PlayerPreview"), Portrait(2)); }},
        {"SingleGroup/NextPlayerBtn",
         [&](Selection& t) {
           single(false)(t);
           EXPECT_TRUE(t.Highlighted(Fighter(0))) << "the opponent pick starts on fighter 0";
           EXPECT_FALSE(t.Highlighted(Fighter(2)));
         }},
        {"CharactersPanel/Char3",
         [](Selection& t) {
           EXPECT_EQ(t.Preview("SingleGroup", "EnemyPreview"), Portrait(3));
           EXPECT_EQ(t.Preview("SingleGroup", "PlayerPreview"), Portrait(2));
         }},
        {"SingleGroup/NextEnemyBtn", onStages},
        {"StagePanel/Stage2", [](Selection& t) { EXPECT_TRUE(t.Highlighted(Stage(2))); }},
        {"StartGameBtn", nothing}};
  };
  // A team has two picks per side, so the first next button press stays in the player's half and
  // only the second moves on to the opponents.
  const auto team = [](bool playerHalf) {
    return [playerHalf](Selection& t) {
      EXPECT_EQ(t.Shown(Panel("TeamGroup/NextPlayerTeamBtn")), playerHalf);
      EXPECT_EQ(t.Shown(Panel("TeamGroup/NextEnemyTeamBtn")), !playerHalf);
    };
  };
  // Training is stored as mode 1, like solo, and is told apart by IsTraining alone. Survival picks
  // neither opponent nor stage, so its expected enemyIndex 7 and stage 3 are simply the values put
  // in the store before the walk.
  std::vector<Case> cases = {
      {"SoloBtn",
       soloSteps(*this),
       {{"mode", 1}, {"IsTraining", 0}, {"playerIndex", 2}, {"enemyIndex", 3}, {"stage", 2}}},
      {"TrainingBtn",
       soloSteps(*this),
       {{"mode", 1}, {"IsTraining", 1}, {"playerIndex", 2}, {"enemyIndex", 3}, {"stage", 2}}},
      {"TeamBtn",
       {{"CharactersPanel/Char1",
         [](Selection& t) { EXPECT_EQ(t.Preview("TeamGroup", "Team0"), Portrait(1)); }},
        {"TeamGroup/NextPlayerTeamBtn", team(true)},
        {"CharactersPanel/Char2",
         [](Selection& t) { EXPECT_EQ(t.Preview("TeamGroup", "Team1"), Portrait(2)); }},
        {"TeamGroup/NextPlayerTeamBtn", team(false)},
        {"CharactersPanel/Char3", nothing},
        {"TeamGroup/NextEnemyTeamBtn", team(false)},
        {"CharactersPanel/Char4",
         [](Selection& t) { EXPECT_EQ(t.Preview("TeamGroup", "Team3"), Portrait(4)); }},
        {"TeamGroup/NextEnemyTeamBtn",
         [&](Selection& t) {
           onStages(t);
           EXPECT_FALSE(t.Shown(Panel("TeamGroup/NextEnemyTeamBtn")));
         }},
        {"StagePanel/Stage0", nothing},
        {"StartGameBtn", nothing}},
       {{"mode", 2},
        {"IsTraining", 0},
        {"char0", 1},
        {"char1", 2},
        {"char2", 3},
        {"char3", 4},
        {"stage", 0}}},
      {"SurvivalBtn",
       {{"CharactersPanel/Char4",
         [](Selection& t) { EXPECT_EQ(t.Preview("SurvivalGroup", "PlayerPreview"), Portrait(4)); }},
        {"SurvivalGroup/StartSurvivalBtn", nothing}},
       {{"mode", 3}, {"IsTraining", 0}, {"playerIndex", 4}, {"enemyIndex", 7}, {"stage", 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modeButton);
    // Stale values of an earlier run, which the walk must overwrite (or, in survival, keep).
    OpenFresh({{"mode", 0}, {"IsTraining", 1}, {"enemyIndex", 7}, {"stage", 3}});
    OpenMode(c.modeButton);
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.tap);
      Touch(Panel(s.tap));
      // A fatal failure inside a helper only leaves that helper, so it is asked for here to end
      // the walk at the step that broke.
      ASSERT_FALSE(HasFatalFailure());
      // The last tap of each walk loads the battle, and the panel's objects belong to the menu
      // scene, so the check is run only while scene 0 is active.
      if (scene().buildIndex() == 0) s.see(*this);
    }
    EXPECT_EQ(scene().buildIndex(), 1) << "play loads the battle";
    for (const auto& [key, value] : c.stored) EXPECT_EQ(Stored(key), value) << key;
    // Reads the file through a second Store. The test never flushes, so the value can only be
    // there if Play did it.
    EXPECT_EQ(Store(folder.path()).GetInt("mode"), Stored("mode")) << "flushed";
  }
}

TEST_F(Selection, TheBattlePlacesThePicksAndShowsTheirPortraits) {
  Open();
  OpenMode("SoloBtn");
  for (const char* step :
       {"CharactersPanel/Char1", "SingleGroup/NextPlayerBtn", "CharactersPanel/Char3",
        "SingleGroup/NextEnemyBtn", "StagePanel/Stage1", "StartGameBtn"})
    Touch(Panel(step));
  ASSERT_EQ(scene().buildIndex(), 1);
  Ticks(1);
  CharacterHolder* holder = PlayerSpawner::instance->characterHolder.get();
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(holder->Player(0), nullptr);
  ASSERT_NE(holder->Enemy(0), nullptr);
  // Fighters 1 and 3 were picked. Checking the names of the spawned objects as well as the
  // portraits shows that the stored indices reached both the spawner and the icons.
  EXPECT_EQ(holder->Player(0)->gameObject()->name, "Corvel");
  EXPECT_EQ(holder->Enemy(0)->gameObject()->name, "Vaskor");
  EXPECT_EQ(SpriteOf("Canvas/Portraits/PlayerFrame/PlayerIcon"), Portrait(1));
  EXPECT_EQ(SpriteOf("Canvas/Portraits/EnemyFrame/EnemyIcon"), Portrait(3));
}

TEST_F(Selection, StartOverAndBackReturnToTheFirstPick) {
  Open();
  OpenMode("SoloBtn");
  for (const char* step : {"CharactersPanel/Char2", "SingleGroup/NextPlayerBtn",
                           "CharactersPanel/Char3", "SingleGroup/NextEnemyBtn"})
    Touch(Panel(step));
  ASSERT_TRUE(OnStagePanel());
  Touch(Panel("ResetBtn"));
  EXPECT_FALSE(OnStagePanel());
  EXPECT_TRUE(Shown(Panel("CharactersPanel")));
  EXPECT_TRUE(Shown(Panel("SingleGroup/NextPlayerBtn")));
  // Starting over must clear the opponent's preview as well; otherwise fighter 3 would seem picked
  // while the player's own pick is being made.
  EXPECT_EQ(Preview("SingleGroup", "EnemyPreview"), "icon/empty");
  EXPECT_TRUE(selection()->isSelectingPlayer);
  EXPECT_TRUE(Highlighted(Fighter(0)));

  // Picks fighter 4 in solo and leaves without confirming. Team mode, entered next, must open on
  // fighter 0 in its first slot, so no pick leaks from one mode into another.
  Touch(Panel("CharactersPanel/Char4"));
  Touch(Panel("BackBtn"));
  EXPECT_FALSE(Shown(kPanel));
  Tap("Canvas/BtnGroup2/TeamBtn");
  EXPECT_TRUE(Shown(Panel("TeamGroup")));
  EXPECT_EQ(selection()->currentIndexInTeam, 0);
  EXPECT_EQ(Preview("TeamGroup", "Team0"), Portrait(0)) << "fighter 0 is marked on opening";
}

TEST_F(Selection, BuyingALockedFighterNeedsEnoughCoinsAndASecondTouch) {
  struct Case {
    int coins;
    bool bought;
  };
  // The price is 300, so the cases sit around it: 350 leaves 50, exactly 300 is enough and leaves
  // 0, and 299 is refused with 1 coin missing.
  for (const Case& c : {Case{350, true}, Case{300, true}, Case{299, false}}) {
    SCOPED_TRACE(c.coins);
    OpenFresh({{"coin", c.coins}});
    OpenMode("SoloBtn");
    ASSERT_TRUE(BadgeShown(5));
    EXPECT_EQ(TextOf(Fighter(5) + "/Badge/Price"), "300");
    // The first touch only asks (or says what is missing); nothing is spent.
    Touch(Fighter(5));
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Stored("5", 0), 0);
    EXPECT_EQ(TextOf(Panel("Message")), c.bought ? "BUY GLASSEN FOR 300 COINS? TAP AGAIN TO BUY"
                                                 : "COSTS 300 COINS: 1 MORE NEEDED");
    // With enough coins this touch confirms the purchase and picks the fighter at once. With 299
    // it is refused again, and the pick stays on fighter 0.
    Touch(Fighter(5));
    EXPECT_EQ(Stored("5", 0), c.bought ? 1 : 0);
    EXPECT_EQ(Coins(), c.bought ? c.coins - 300 : c.coins);
    EXPECT_EQ(BadgeShown(5), !c.bought);
    EXPECT_EQ(Highlighted(Fighter(5)), c.bought);
    EXPECT_EQ(selection()->currentIndex, c.bought ? 5 : 0);
    // The balance is written in two places, on the panel and on the menu behind it, and both have
    // to follow the purchase.
    EXPECT_EQ(TextOf(Panel("CoinBar/Value")), std::to_string(Coins())) << "the balance follows";
    EXPECT_EQ(TextOf("Canvas/CoinBar/Value"), std::to_string(Coins()));
  }
  // A touch elsewhere between the two withdraws the question.
  OpenFresh({{"coin", 1000}});
  OpenMode("SoloBtn");
  // Touching 5, 2, 5 makes the last touch a first one again: it asks anew, so the 1000 coins stay
  // whole and fighter 2 stays marked.
  Touch(Fighter(5));
  Touch(Fighter(2));
  Touch(Fighter(5));
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(Highlighted(Fighter(2)));
  // A bought fighter stays unlocked on the next start, and is never charged again.
  Open({{"coin", 1000}, {"5", 1}});
  OpenMode("SoloBtn");
  EXPECT_FALSE(BadgeShown(5));
  Touch(Fighter(5));
  EXPECT_EQ(Coins(), 1000);
}

TEST_F(Selection, AFreeFighterShowsNoBadgeAndIsNeverCharged) {
  OpenFresh({{"coin", 1000}});
  // The price is changed on the running service before the panel is opened, so the badges are
  // checked against the new list. Fighter 5 keeps its price and shows that the others still wear
  // theirs.
  DataScript::Instance->charPriceInfo[6] = 0;
  OpenMode("SoloBtn");
  EXPECT_FALSE(BadgeShown(6));
  EXPECT_TRUE(BadgeShown(5));
  Touch(Fighter(6));
  EXPECT_TRUE(Highlighted(Fighter(6)));
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(Stored("6", 0), 0) << "free: nothing to unlock";
}

TEST_F(Selection, RandomPicksOnlyUnlockedFightersAndEachOfThem) {
  Open({{"7", 1}});
  OpenMode("SoloBtn");
  // The five free fighters and number 7, whose unlock was put in the store by Open.
  const std::set<int> unlocked = {0, 1, 2, 3, 4, 7};
  std::set<int> seen;
  // With six candidates picked evenly, the chance that 120 picks miss one of them is about 2 in a
  // billion, so the comparison with the full set below does not fail by bad luck.
  for (int i = 0; i < 120; ++i) {
    Touch(Panel("RandomBtn"));
    const int pick = selection()->currentIndex;
    ASSERT_TRUE(unlocked.count(pick)) << "picked locked fighter " << pick;
    EXPECT_TRUE(Highlighted(Fighter(pick)));
    seen.insert(pick);
  }
  EXPECT_EQ(seen, unlocked);
  EXPECT_EQ(Coins(), 0) << "a random pick never buys";
}

TEST_F(Selection, WithNoFighterUnlockedNothingIsMarkedAndNoStepGoesOn) {
  Open({{"coin", 50}});
  // A damaged store: the free fighters' unlocks lost (a stored unlock cannot be set back to 0).
  for (int i = 0; i < 5; ++i) store->DeleteKey(std::to_string(i));
  // The keys are deleted after Open, because starting up on a store gives the free fighters their
  // unlocks, and before the panel opens, so that it finds nothing unlocked.
  OpenMode("SoloBtn");
  EXPECT_EQ(selection()->currentIndex, -1);
  for (int i = 0; i < RosterSize(); ++i) EXPECT_FALSE(Highlighted(Fighter(i))) << i;
  Touch(Panel("RandomBtn"));
  EXPECT_EQ(selection()->currentIndex, -1);
  Touch(Panel("SingleGroup/NextPlayerBtn"));
  EXPECT_TRUE(Shown(Panel("SingleGroup/NextPlayerBtn"))) << "no step without a pick";
  EXPECT_EQ(TextOf(Panel("Message")), "CHOOSE A FIGHTER FIRST");
  EXPECT_EQ(Stored("playerIndex"), -1);
  // Calls Play directly, past the buttons that already refuse to go on. Play has to reject the
  // missing pick itself, or a match would start with fighter -1.
  selection()->Play();
  EXPECT_EQ(scene().buildIndex(), 0) << "no match without a valid pick";
}

TEST_F(Selection, StoredStageMarksItsButtonAndOutsideValuesMarkNone) {
  // Buttons exist for stages 0 to 4. For 5, -1 and 99 no index equals the stored value, so the
  // same comparison demands that no button is marked.
  for (int stage : {0, 3, 4, 5, -1, 99}) {
    SCOPED_TRACE(stage);
    Open({{"stage", stage}});
    OpenMode("SoloBtn");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Highlighted(Stage(i)), i == stage) << i;
    // The grid's buttons have their first frame only when it is first shown: the mark stays.
    Touch(Panel("SingleGroup/NextPlayerBtn"));
    Touch(Panel("SingleGroup/NextEnemyBtn"));
    ASSERT_TRUE(Shown(Panel("StagePanel")));
    Ticks(2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Highlighted(Stage(i)), i == stage) << "shown, " << i;
    // Looking at the panel must not correct the value: a stored 99 still reads 99 after both
    // steps.
    EXPECT_EQ(Stored("stage"), stage);
  }
}

// The grid's title names the mode and the pick under way.
TEST_F(Selection, TheTitleNamesTheModeAndThePick) {
  struct Case {
    const char* modeButton;
    const char* next;  // the step that moves on to the opponents ("" when there is none)
    int nextTimes;
    const char* first;
    const char* then;
  };
  const Case cases[] = {
      {"SoloBtn", "SingleGroup/NextPlayerBtn", 1, "SOLO — CHOOSE YOUR FIGHTER",
       "SOLO — CHOOSE YOUR OPPONENT"},
      {"TrainingBtn", "SingleGroup/NextPlayerBtn", 1, "TRAINING — CHOOSE YOUR FIGHTER",
       "TRAINING — CHOOSE YOUR OPPONENT"},
      {"TeamBtn", "TeamGroup/NextPlayerTeamBtn", 2, "TEAM — CHOOSE YOUR TEAM",
       "TEAM — CHOOSE THE OPPONENTS"},
      {"SurvivalBtn", "", 0, "SURVIVAL — CHOOSE YOUR FIGHTER", ""},
  };
  const std::string title = Panel("CharactersPanel/Title");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modeButton);
    Open();
    OpenMode(c.modeButton);
    EXPECT_EQ(TextOf(title), c.first);
    // Survival has no opponent pick, so there is no second title to reach and the rest of the
    // round is skipped.
    if (!*c.next) continue;
    for (int i = 0; i < c.nextTimes; ++i) {
      // In team mode the title may change only with the second press, so it is checked again just
      // before that one. In solo and training this merely repeats the check after opening.
      if (i + 1 == c.nextTimes) {
        EXPECT_EQ(TextOf(title), c.first) << "not before the last";
      }
      Touch(Panel(c.next));
    }
    EXPECT_EQ(TextOf(title), c.then);
    Touch(Panel("ResetBtn"));
    EXPECT_EQ(TextOf(title), c.first) << "start over";
  }
}

// Team slots: an added pick looks confirmed, the one being chosen faded in a marked frame,
// the rest empty; a slot is never shown as picked before it is added.
TEST_F(Selection, TeamSlotsTellConfirmedPicksFromTheOneBeingChosen) {
  Open();
  OpenMode("TeamBtn");
  CharSelectionControler* panel = selection();
  ASSERT_NE(panel, nullptr);
  // Sorts a slot by its frame colour together with its icon: full alpha for picked, faded for
  // choosing, the blank sprite for empty. A mix, such as the picked colour around a faded icon,
  // comes out as unclear and fails every comparison below. Each return builds a std::string
  // because a lambda without a stated return type needs the same type from all of them.
  auto look = [&](int slot) {
    const std::string path = Panel("TeamGroup/Team" + std::to_string(slot));
    const Image* frame = Find(path)->GetComponent<Image>();
    const Image* icon = Find(path + "/Icon")->GetComponent<Image>();
    if (frame->color == panel->pickedColor && icon->alpha == 1) return std::string("picked");
    if (frame->color == panel->choosingColor && icon->alpha < 1) return std::string("choosing");
    if (frame->color == panel->emptyColor && icon->sprite == panel->blackSprite)
      return std::string("empty");
    return std::string("unclear");
  };
  auto looks = [&] { return look(0) + " " + look(1) + " " + look(2) + " " + look(3); };
  EXPECT_EQ(looks(), "choosing empty empty empty");
  Touch(Fighter(2));
  Touch(Panel("TeamGroup/NextPlayerTeamBtn"));
  EXPECT_EQ(looks(), "picked choosing empty empty");
  EXPECT_EQ(Preview("TeamGroup", "Team0"), Portrait(2));
  // No fighter is touched for slots 1 and 2; the pick already standing is enough to move on. Two
  // presses therefore confirm both slots and leave slot 3 as the one being chosen.
  Touch(Panel("TeamGroup/NextPlayerTeamBtn"));
  Touch(Panel("TeamGroup/NextEnemyTeamBtn"));
  EXPECT_EQ(looks(), "picked picked picked choosing");
  Touch(Panel("TeamGroup/NextEnemyTeamBtn"));
  EXPECT_EQ(looks(), "picked picked picked picked");
  Touch(Panel("ResetBtn"));
  EXPECT_EQ(looks(), "choosing empty empty empty");
}

// A locked fighter the coins do not buy says what it costs and how much is missing; the
// next pick clears the message.
TEST_F(Selection, ALockedFighterTooDearSaysItsPriceAndTheCoinsShort) {
  const std::string message = Panel("Message");
  // Fighter 5 costs 300, so 120 coins leave 180 missing, the number the message must give.
  OpenFresh({{"coin", 120}});
  OpenMode("SoloBtn");
  EXPECT_FALSE(Shown(message));
  Touch(Fighter(5));
  ASSERT_TRUE(Shown(message));
  EXPECT_EQ(TextOf(message), "COSTS 300 COINS: 180 MORE NEEDED");
  Touch(Fighter(1));
  EXPECT_FALSE(Shown(message));
  // Never for sale (outside the price list).
  DataScript::Instance->charPriceInfo.resize(6);
  Touch(Fighter(7));
  EXPECT_EQ(TextOf(message), "NOT FOR SALE");
  EXPECT_EQ(Coins(), 120);
}

// A purchase the save file cannot take right now (another copy holds it) takes nothing and
// says why; once the file is free the same touch buys.
TEST_F(Selection, APurchaseTheFileCannotTakeSaysSoAndTakesNothing) {
  const std::string message = Panel("Message");
  OpenFresh({{"coin", 500}});
  OpenMode("SoloBtn");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(SavedStore()->path().c_str(), &holder), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock for this second connection and keeps it until the
  // transaction ends, so the game's own write fails in the meantime. The update sets each value to
  // itself and changes no data.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; UPDATE store SET value = value;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  Touch(Fighter(5));  // the price asked
  Touch(Fighter(5));  // and agreed to
  EXPECT_EQ(TextOf(message), "CANNOT BUY NOW: THE SAVE FILE CANNOT BE WRITTEN");
  EXPECT_EQ(Coins(), 500);
  EXPECT_TRUE(BadgeShown(5));
  // Ends the transaction and with it the lock, so the purchase below can be written: 500 less 300
  // leaves 200.
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  Touch(Fighter(5));
  Touch(Fighter(5));
  EXPECT_EQ(Coins(), 200);
  EXPECT_FALSE(BadgeShown(5));
  EXPECT_EQ(Stored("5", 0), 1);
}

TEST_F(Selection, AMatchPlayedToItsEndComesBackToTheMenuWithItsCoins) {
  Open({{"coin", 40}});
  OpenMode("SoloBtn");
  for (const char* step :
       {"CharactersPanel/Char0", "SingleGroup/NextPlayerBtn", "CharactersPanel/Char1",
        "SingleGroup/NextEnemyBtn", "StagePanel/Stage1", "StartGameBtn"})
    Touch(Panel(step));
  ASSERT_EQ(scene().buildIndex(), 1);
  Ticks(2);
  PlayerController* enemy = PlayerSpawner::instance->characterHolder->Enemy(0);
  ASSERT_NE(enemy, nullptr);
  // The blow is larger than all the health the enemy has left, so one hit decides the match
  // without playing it out.
  enemy->GetStrongAttack(enemy->health + 1000);
  // Gives the match time to end and bring up its closing panel, whose quit button is touched next.
  Ticks(130);
  ASSERT_TRUE(Shown("Canvas/GameOverPanel"));
  Touch("Canvas/GameOverPanel/QuitBtn");
  Ticks(1);
  ASSERT_EQ(scene().buildIndex(), 0);
  // The 40 coins from the start and the 100 for the win make 140, and the menu's bar must show the
  // same sum after the return.
  EXPECT_EQ(Coins(), 140) << "a solo win pays 100";
  EXPECT_EQ(TextOf("Canvas/CoinBar/Value"), "140");
  EXPECT_EQ(Stored("playerIndex"), 0);
  EXPECT_EQ(Stored("enemyIndex"), 1);
  EXPECT_TRUE(Shown("Canvas/BtnGroup1/PlayBtn"));
  // The menu scene has now been loaded twice in one engine, with a battle in between, and there
  // must still be a single DataScript.
  EXPECT_EQ(engine->persistentScene().FindObjectsOfType<DataScript>().size(), 1u);
}

}  // namespace
}  // namespace sl::test
