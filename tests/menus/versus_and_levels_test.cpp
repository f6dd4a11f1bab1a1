// The versus screen (the selection panel with its own two-step picks), the team screen the
// menus do not offer, and the level panel, through the real menu scene.
#include "menu_harness.h"
#include "menus/arkenn_select_char_controller.h"
#include "menus/level_selection.h"

namespace sl::test {
namespace {

// Drives the versus screen by object paths and reads results back from the stored keys. A test
// calls OpenFresh first, which sets up the starting keys, and then OpenVersus, which goes through
// the first two button groups. Once the panel has been closed, the second group is in reach again,
// so a test can tap its buttons directly.
class Versus : public MenuHarness {
 public:
  static std::string Group(const std::string& part) { return Panel("VersusGroup/" + part); }
  void OpenVersus() {
    Tap("Canvas/BtnGroup1/PlayBtn");
    Tap("Canvas/BtnGroup2/VersusBtn");
  }
  // Also false when the path finds nothing or the object has no Selectable, so a check for false
  // says more beside one for true on the same path.
  bool Interactable(const std::string& path) {
    GameObject* o = Find(path);
    Selectable* s = o ? o->GetComponent<Selectable>() : nullptr;
    return s && s->interactable;
  }
};

TEST_F(Versus, AFreshInstallHasBothPicksAtZeroBeforeAnyPick) {
  OpenFresh();
  // Stored reads -1 for a key that does not exist, which sets a missing pick apart from fighter 0.
  // Opening the screen then creates both keys.
  EXPECT_EQ(Stored("playerIndex"), -1);
  EXPECT_EQ(Stored("enemyIndex"), -1);
  OpenVersus();
  EXPECT_EQ(Stored("playerIndex"), 0);
  EXPECT_EQ(Stored("enemyIndex"), 0);
  EXPECT_TRUE(Shown(Group("PlayerBtn")));
  EXPECT_FALSE(Shown(Panel("SingleGroup"))) << "the versus screen's own steps";
  EXPECT_EQ(TextOf(Panel("CharactersPanel/Title")), "VERSUS — CHOOSE YOUR FIGHTER");
}

// Opening the screen, starting over and stepping back mark a fighter but store nothing:
// only the player's own touch or Select does.
TEST_F(Versus, OpeningAndLeavingKeepTheStoredPicks) {
  // The two picks differ from each other and from 0, the fighter marked on opening, so a stray
  // write or a swap of the keys would show.
  OpenFresh({{"playerIndex", 3}, {"enemyIndex", 2}});
  OpenVersus();
  EXPECT_EQ(Stored("playerIndex"), 3);
  Tap(Panel("ResetBtn"));
  engine->input().Push(InputEvent::KeyDown("Escape"));
  engine->Tick();
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(Stored("playerIndex"), 3);
  EXPECT_EQ(Stored("enemyIndex"), 2);
  // Select confirms the marked fighter as the player's pick.
  engine->input().Push(InputEvent::KeyUp("Escape"));
  Tap("Canvas/BtnGroup2/VersusBtn");
  Tap(Group("PlayerBtn"));
  // The reopened screen marks fighter 0 and not the stored 3, so Select turns 3 into 0. The 3 read
  // above was therefore kept by the screen and not written again.
  EXPECT_EQ(Stored("playerIndex"), 0);
  EXPECT_EQ(TextOf(Panel("CharactersPanel/Title")), "VERSUS — CHOOSE YOUR OPPONENT");
  EXPECT_EQ(Stored("enemyIndex"), 2) << "the opponent step marks, and stores nothing yet";
}

TEST_F(Versus, PicksStepByStepAndBackReturnsToThePlayersPickThenCloses) {
  OpenFresh();
  OpenVersus();
  Tap(Fighter(2));
  // The touch itself stores the pick. The button still reads "Select" because the step ends only
  // when it is tapped.
  EXPECT_EQ(Stored("playerIndex"), 2);
  EXPECT_EQ(TextOf(Group("PlayerBtn/Label")), "Select");
  Tap(Group("PlayerBtn"));
  EXPECT_EQ(TextOf(Group("PlayerBtn/Label")), "Selected");
  EXPECT_FALSE(Interactable(Group("PlayerBtn")));
  EXPECT_TRUE(Shown(Group("EnemyBtn")));
  EXPECT_EQ(TextOf(Group("EnemyBtn/Label")), "Select");
  EXPECT_TRUE(Highlighted(Fighter(0))) << "the opponent pick starts on fighter 0";
  Tap(Fighter(3));
  EXPECT_EQ(Stored("enemyIndex"), 3);
  EXPECT_EQ(Stored("playerIndex"), 2) << "the second step writes only the opponent";
  // A portrait is named after the roster entry, so this line depends on fighter 3 being Vaskor.
  EXPECT_EQ(SpriteOf(Group("EnemyPreview/Icon")), "portrait/Vaskor");

  // Back undoes one step at a time: from the opponent step it returns to the player's, and only
  // from there does it close the panel.
  engine->input().Push(InputEvent::KeyDown("Escape"));
  engine->Tick();
  EXPECT_TRUE(Shown(kPanel));
  EXPECT_FALSE(Shown(Group("EnemyBtn")));
  EXPECT_TRUE(Interactable(Group("PlayerBtn")));
  EXPECT_EQ(TextOf(Group("PlayerBtn/Label")), "Select");
  EXPECT_TRUE(Highlighted(Fighter(2))) << "the player's pick highlighted again";
  EXPECT_FALSE(Highlighted(Fighter(3)));
  // The release and the new press are queued before a single tick, so both must be handled in
  // order there for the second press to count as a fresh one.
  engine->input().Push(InputEvent::KeyUp("Escape"));
  engine->input().Push(InputEvent::KeyDown("Escape"));
  engine->Tick();
  EXPECT_FALSE(Shown(kPanel)) << "pressed again, it closes";
}

TEST_F(Versus, ALockedFighterIsNeverStoredAsAPick) {
  // The balance covers each outcome in turn: 350 is short of 500, enough for 300, and the 50 left
  // over is short of 400.
  OpenFresh({{"coin", 350}});
  OpenVersus();
  Tap(Fighter(7));  // 500 coins: too dear
  EXPECT_EQ(Stored("playerIndex"), 0);
  EXPECT_TRUE(Highlighted(Fighter(0)));
  Tap(Fighter(5));  // 300: asked first
  EXPECT_EQ(Coins(), 350);
  EXPECT_EQ(Stored("playerIndex"), 0);
  Tap(Fighter(5));  // and bought on the second touch
  // The second touch pays, 350 - 300 = 50, and stores the fighter as the pick in one go.
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(Stored("playerIndex"), 5);
  Tap(Group("PlayerBtn"));
  Tap(Fighter(6));  // 400: too dear now
  EXPECT_EQ(Stored("enemyIndex"), 0);
  EXPECT_TRUE(Shown(Panel("Message")));
  Tap(Group("EnemyBtn"));
  EXPECT_TRUE(Shown(Panel("StagePanel")));
  EXPECT_FALSE(Shown(Panel("Message"))) << "the opponent's cost notice stays off the stage grid";
}

TEST_F(Versus, AfterBothPicksTheStageGridLeadsIntoASoloMatch) {
  OpenFresh();
  OpenVersus();
  // Fighter 1, fighter 4 and stage 2 are all different, so a value written under the wrong key is
  // noticed below.
  Tap(Fighter(1));
  Tap(Group("PlayerBtn"));
  Tap(Fighter(4));
  Tap(Group("EnemyBtn"));
  EXPECT_EQ(TextOf(Group("EnemyBtn/Label")), "Selected");
  EXPECT_FALSE(Interactable(Group("EnemyBtn")));
  EXPECT_TRUE(Shown(Panel("StagePanel")));
  EXPECT_FALSE(Shown(Panel("CharactersPanel")));
  Tap(Stage(2));
  Tap(Group("PlayBtn"));
  EXPECT_EQ(scene().buildIndex(), 1);
  EXPECT_EQ(Stored("mode"), 1);
  EXPECT_EQ(Stored("IsTraining"), 0);
  EXPECT_EQ(Stored("playerIndex"), 1);
  EXPECT_EQ(Stored("enemyIndex"), 4);
  // What is stored is the number of the stage button, where 0 is the random one, and not the index
  // of a background.
  EXPECT_EQ(Stored("stage"), 2);
}

TEST_F(Versus, ASoloPanelOpenedAfterwardsShowsItsOwnSteps) {
  OpenFresh();
  // Both modes use the same panel, so the versus screen is opened first to leave its steps behind
  // for the solo mode to replace.
  OpenVersus();
  Tap(Panel("BackBtn"));
  Tap("Canvas/BtnGroup2/SoloBtn");
  EXPECT_TRUE(Shown(Panel("SingleGroup")));
  EXPECT_FALSE(Shown(Panel("VersusGroup")));
  Tap(Fighter(3));
  Tap(Panel("SingleGroup/NextPlayerBtn"));
  EXPECT_EQ(Stored("playerIndex"), 3);
  Tap(Fighter(2));
  // The 0 comes from opening the versus screen earlier, which created the key; touching fighter 2
  // in the solo steps leaves it alone.
  EXPECT_EQ(Stored("enemyIndex"), 0) << "only the versus screen stores on a touch";
}

TEST_F(Versus, TheTeamScreenCreatesItsKeysAndStoresOnePickPerCall) {
  OpenFresh();
  // No button leads to this screen, so the component is put on a bare object, and the tick lets it
  // create its keys.
  auto* team = engine->CreateObject("TeamScreen")->AddComponent<ArkennSelectTeamBattle>();
  engine->Tick();
  for (int slot = 1; slot <= 4; ++slot)
    EXPECT_EQ(Stored("char" + std::to_string(slot) + "Index"), 0) << slot;
  // Slots count from 1 and the first is current from the start, so this call writes char1Index.
  // The call after it writes char4Index, because the current slot has been set to 4.
  team->SaveSelectingChar(6);
  EXPECT_EQ(Stored("char1Index"), 6);
  team->currentSelectingCharIndex = 4;
  team->SaveSelectingChar(2);
  EXPECT_EQ(Stored("char4Index"), 2);
  EXPECT_EQ(Stored("char0"), -1) << "the battle's team keys are untouched";
}

class Levels : public MenuHarness {
 public:
  static std::string Level(int i) { return "Canvas/LevelPanel/Level" + std::to_string(i); }
  void OpenLevels() {
    Tap("Canvas/BtnGroup1/PlayBtn");
    Tap("Canvas/BtnGroup2/LevelsBtn");
  }
  // Each level: open (interactable), marked, locked picture.
  void ExpectOnlyLevelZeroOpen() {
    // An open level has 1 stored and a locked one has no key at all, which reads as -1. The check
    // serves both a fresh install and the state after an erase, which have to look alike.
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const bool open = i == 0;
      EXPECT_EQ(Find(Level(i))->GetComponent<Selectable>()->interactable, open);
      EXPECT_EQ(Shown(Level(i) + "/Mark"), open);
      EXPECT_EQ(Shown(Level(i) + "/Lock"), !open);
      EXPECT_EQ(Stored("level" + std::to_string(i)), open ? 1 : -1);
    }
  }
  // Compares with the button's own highlightColor, so a new colour in the scene needs no change
  // here.
  bool LevelHighlighted(int i) {
    LevelButton* b = Find(Level(i))->GetComponent<LevelButton>();
    return b->bgImage->color == b->highlightColor;
  }
};

TEST_F(Levels, AFreshInstallOpensLevelZeroOnlyAndPlayingIsComingSoon) {
  OpenFresh();
  OpenLevels();
  ASSERT_TRUE(Shown("Canvas/LevelPanel"));
  ExpectOnlyLevelZeroOpen();
  EXPECT_TRUE(LevelHighlighted(0));
  EXPECT_EQ(SpriteOf(Level(2) + "/Icon"), "stage/StageNightMarket");
  EXPECT_EQ(TextOf("Canvas/LevelPanel/PlayBtn/Label"), "COMING SOON");
  EXPECT_FALSE(Find("Canvas/LevelPanel/PlayBtn")->GetComponent<Selectable>()->interactable);
  Touch(Level(1));  // locked: nothing
  EXPECT_TRUE(LevelHighlighted(0));
  Tap("Canvas/LevelPanel/BackBtn");
  EXPECT_FALSE(Shown("Canvas/LevelPanel"));
}

TEST_F(Levels, ClearAsksFirstThenErasesAndLevelZeroUnlocksAgain) {
  // The key "5" marks fighter 5 as bought, so the badge is hidden at first and its return can
  // prove the erase.
  OpenFresh({{"coin", 900}, {"5", 1}});
  OpenMode("SoloBtn");  // the panel's buttons have set their badges
  EXPECT_FALSE(BadgeShown(5));
  Tap(Panel("BackBtn"));
  Tap("Canvas/BtnGroup2/LevelsBtn");
  Tap("Canvas/LevelPanel/ClearBtn");
  ASSERT_TRUE(Shown("Canvas/LevelPanel/ClearPanel"));
  Tap("Canvas/LevelPanel/ClearPanel/NoBtn");
  EXPECT_FALSE(Shown("Canvas/LevelPanel/ClearPanel"));
  EXPECT_EQ(Coins(), 900);

  Tap("Canvas/LevelPanel/ClearBtn");
  Tap("Canvas/LevelPanel/ClearPanel/YesBtn");
  EXPECT_FALSE(Shown("Canvas/LevelPanel/ClearPanel"));
  EXPECT_EQ(Stored("coin"), -1);
  EXPECT_EQ(Stored("5"), -1);
  ExpectOnlyLevelZeroOpen();
  EXPECT_EQ(TextOf("Canvas/CoinBar/Value"), "0")
      << "the balance follows, as after the menu's erase";
  // The selection panel is closed by now, so the badge cannot be visible; its own active flag is
  // read instead.
  EXPECT_TRUE(Find(Fighter(5) + "/Badge")->activeSelf())
      << "and the bought fighter's badge is back";
}

}  // namespace
}  // namespace sl::test
