// The menu scene as a player meets it: pages, settings, links, the coin-video offer, quit
// and erasing with its confirmation.
#include "menu_harness.h"
#include "progress/roster.h"
#include "sound/sound_manager.h"

namespace sl::test {
namespace {

// Drives the menu scene as a player would: a test opens it on chosen stored values, touches or
// taps objects by their path, then compares what is visible, what the texts say and what the store
// holds. The fixture adds nothing to MenuHarness, so scene, store, engine and opened links are all
// reached through the harness. Calling Open again without values acts as a restart and reads back
// what the test has stored so far. Steps inside a test therefore build on each other and cannot be
// reordered freely.
class MenuScene : public MenuHarness {};

TEST_F(MenuScene, OpensOnTheFirstPageWithTheBalance) {
  // The two keys differ only in case. The coin bar must read 250 and not 7, so a store that folded
  // the case of its keys would fail here.
  Open({{"coin", 250}, {"Coin", 7}});
  EXPECT_EQ(scene().buildIndex(), 0);
  EXPECT_TRUE(Shown("Canvas/BtnGroup1/PlayBtn"));
  EXPECT_FALSE(Shown("Canvas/BtnGroup2"));
  EXPECT_FALSE(Shown(kPanel));
  EXPECT_EQ(TextOf("Canvas/CoinBar/Value"), "250");
  EXPECT_FALSE(Shown("Canvas/SecondCoinBar")) << "the developer's counter, only under --dev";
  EXPECT_TRUE(Shown("Canvas/BtnGroup1/RewardVideoBtn")) << "the offline card offers coins";
}

TEST_F(MenuScene, PagesSwitchAndModeButtonsOpenThePanelInTheirMode) {
  struct Case {
    const char* button;
    CharSelectionControler::MODE mode;
    const char* group;
  };
  // Solo and training share SingleGroup, so only currentMode tells the two apart.
  const Case cases[] = {{"SoloBtn", CharSelectionControler::MODE::SOLO, "SingleGroup"},
                        {"TeamBtn", CharSelectionControler::MODE::TEAM, "TeamGroup"},
                        {"SurvivalBtn", CharSelectionControler::MODE::SURVIVAL, "SurvivalGroup"},
                        {"TrainingBtn", CharSelectionControler::MODE::TRAINING, "SingleGroup"}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Touch("Canvas/BtnGroup1/PlayBtn");
    EXPECT_FALSE(Shown("Canvas/BtnGroup1"));
    ASSERT_TRUE(Shown("Canvas/BtnGroup2"));
    Touch(std::string("Canvas/BtnGroup2/") + c.button);
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(selection()->currentMode, c.mode);
    // Looks at all three groups, not just the expected one, so a group left showing from the
    // previous mode in the loop is caught.
    for (const char* g : {"SingleGroup", "TeamGroup", "SurvivalGroup"})
      EXPECT_EQ(Shown(Panel(g)), std::string(g) == c.group) << g;
    // Two steps back are needed: the panel closes onto the second page, and that page returns to
    // the first, where the next round looks for PlayBtn.
    Touch(Panel("BackBtn"));
    EXPECT_FALSE(Shown(kPanel));
    Touch("Canvas/BtnGroup2/BackBtn");
    EXPECT_TRUE(Shown("Canvas/BtnGroup1"));
  }
}

TEST_F(MenuScene, SettingsShowAndSwitchTheStoredSound) {
  // Sound starts off and music on, so the two switches are tried in opposite directions.
  Open({{"sound", 0}, {"music", 1}});
  Tap("Canvas/BtnGroup1/SettingsBtn");
  ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/SoundToggle/Mark/Check"));
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/MusicToggle/Mark/Check"));
  Tap("Canvas/SettingsPanel/SoundToggle");
  EXPECT_EQ(Stored("sound"), 1);
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/SoundToggle/Mark/Check"));
  AudioSource* music = SoundManager::Instance->musicSource();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->enabled()) << "the menu opens with its music";
  Tap("Canvas/SettingsPanel/MusicToggle");
  EXPECT_EQ(Stored("music"), 0);
  EXPECT_FALSE(music->enabled()) << "the switch stops the music at once";
  Tap("Canvas/SettingsPanel/MusicToggle");
  EXPECT_TRUE(music->enabled());
  // A third tap leaves music off (1, 0, 1, 0). The restart below then has to show sound on and
  // music off, the reverse of the values the test began with.
  Tap("Canvas/SettingsPanel/MusicToggle");
  Tap("Canvas/SettingsPanel/OKBtn");
  EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
  // The next start shows what was chosen.
  Open();
  // The settings panel has not been opened after this start, so the toggles' own state is read
  // instead of the visibility of their check marks.
  EXPECT_TRUE(Find("Canvas/SettingsPanel/SoundToggle")->GetComponent<Toggle>()->isOn);
  EXPECT_FALSE(Find("Canvas/SettingsPanel/MusicToggle")->GetComponent<Toggle>()->isOn);
}

TEST_F(MenuScene, SettingsStepTheComputersLevelAndItsRise) {
  Open();
  Tap("Canvas/BtnGroup1/SettingsBtn");
  // A fresh install starts a beginner at easy.
  EXPECT_EQ(Find("Canvas/SettingsPanel/AiLevel/Label")->GetComponent<Text>()->text, "AI: EASY");
  EXPECT_FALSE(Shown("Canvas/SettingsPanel/AiRising/Mark/Check")) << "rising is off at first";
  // Five taps from level 0 give 1, 2, 0, 1, 2. That covers the wrap from hard to easy and ends on
  // hard, which a restart cannot confuse with the easy level of a fresh install.
  const struct {
    int stored;
    const char* label;
  } steps[] = {
      {1, "AI: NORMAL"}, {2, "AI: HARD"}, {0, "AI: EASY"}, {1, "AI: NORMAL"}, {2, "AI: HARD"}};
  for (const auto& step : steps) {
    Tap("Canvas/SettingsPanel/AiLevel");
    EXPECT_EQ(Stored("aiLevel"), step.stored);
    EXPECT_EQ(Find("Canvas/SettingsPanel/AiLevel/Label")->GetComponent<Text>()->text, step.label);
  }
  Tap("Canvas/SettingsPanel/AiRising");
  EXPECT_EQ(Stored("aiRising"), 1);
  EXPECT_TRUE(Shown("Canvas/SettingsPanel/AiRising/Mark/Check"));
  Open();  // kept for the next start
  Tap("Canvas/BtnGroup1/SettingsBtn");
  EXPECT_EQ(Find("Canvas/SettingsPanel/AiLevel/Label")->GetComponent<Text>()->text, "AI: HARD");
  EXPECT_TRUE(Find("Canvas/SettingsPanel/AiRising")->GetComponent<Toggle>()->isOn);
}

// The back key closes the panel on top, then steps back a page; the video offer names its
// coins.
TEST_F(MenuScene, TheBackKeyClosesPanelsAndStepsBack) {
  Open();
  // Press and release each get a frame of their own, so every call is a complete key stroke and
  // the next call counts as a new press.
  auto back = [&] {
    engine->input().Push(InputEvent::KeyDown("Escape"));
    engine->Tick();
    engine->input().Push(InputEvent::KeyUp("Escape"));
    engine->Tick();
  };
  Tap("Canvas/BtnGroup1/SettingsBtn");
  ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
  back();
  EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
  EXPECT_TRUE(Shown("Canvas/BtnGroup1/PlayBtn"));
  Tap("Canvas/BtnGroup1/PlayBtn");
  ASSERT_TRUE(Shown("Canvas/BtnGroup2"));
  back();
  EXPECT_TRUE(Shown("Canvas/BtnGroup1"));
  EXPECT_FALSE(Shown("Canvas/BtnGroup2"));
  Tap("Canvas/BtnGroup1/RewardVideoBtn");
  EXPECT_EQ(TextOf("Canvas/RewardVideoPanel/Question"), "WATCH A VIDEO FOR 150 FREE COINS?");
  back();
  EXPECT_FALSE(Shown("Canvas/RewardVideoPanel"));
}

// A stored level outside the range shows as the match plays it, and steps on from there.
TEST_F(MenuScene, AnOutOfRangeStoredLevelShowsAsItPlays) {
  // The stored value is first brought into 0 to 2, then stepped. 7 counts as 2 and wraps to 0,
  // where a plain (7 + 1) % 3 would give 2; -3 counts as 0 and steps to 1.
  const struct {
    int stored;
    const char* label;
    int next;
  } cases[] = {{7, "AI: HARD", 0}, {-3, "AI: EASY", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Open({{"aiLevel", c.stored}});
    Tap("Canvas/BtnGroup1/SettingsBtn");
    EXPECT_EQ(Find("Canvas/SettingsPanel/AiLevel/Label")->GetComponent<Text>()->text, c.label);
    Tap("Canvas/SettingsPanel/AiLevel");
    EXPECT_EQ(Stored("aiLevel"), c.next);
  }
}

TEST_F(MenuScene, LinksOpenTheAddressesOfTheSettings) {
  Open();
  Tap("Canvas/BtnGroup1/RateBtn");
  Tap("Canvas/BtnGroup1/LikeBtn");
  // Stops the test unless exactly two links were opened, because the next lines index the list.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], "https://apps.strikeline.net/details?id=net.strikeline.game");
  EXPECT_EQ(opened[1], "https://social.strikeline.net/strikeline");
  // The developer's page waits for the connectivity probe (tests/services).
}

TEST_F(MenuScene, QuitEndsTheApplication) {
  Open();
  // The flag is static, so it is checked before the tap too: one still set from an earlier test
  // would let the last check pass without the button doing anything.
  EXPECT_FALSE(Application::quitRequested());
  Tap("Canvas/BtnGroup1/QuitBtn");
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MenuScene, CoinVideoOfferShowsWhenReadyAndStaysHiddenOnceTouched) {
  Open();
  ASSERT_TRUE(Shown("Canvas/BtnGroup1/RewardVideoBtn")) << "the offline card is ready";
  Tap("Canvas/BtnGroup1/RewardVideoBtn");
  EXPECT_FALSE(Shown("Canvas/BtnGroup1/RewardVideoBtn"));
  ASSERT_TRUE(Shown("Canvas/RewardVideoPanel"));
  Tap("Canvas/RewardVideoPanel/NoBtn");
  EXPECT_FALSE(Shown("Canvas/RewardVideoPanel"));
  // Waits 30 frames to show that the offer does not come back by itself after a refusal.
  Ticks(30);
  EXPECT_FALSE(Shown("Canvas/BtnGroup1/RewardVideoBtn")) << "not before the next load";
  // Declining creates no video card. The same lookup after YesBtn below must find one, so the pair
  // shows that the answer decides it.
  EXPECT_EQ(engine->persistentScene().Find("RewardVideoCard"), nullptr);

  // Loads the menu again inside the running engine; this brings the offer back although it was
  // declined before.
  engine->LoadSceneNow(0);
  engine->Tick();
  ASSERT_TRUE(Shown("Canvas/BtnGroup1/RewardVideoBtn"));
  Tap("Canvas/BtnGroup1/RewardVideoBtn");
  Tap("Canvas/RewardVideoPanel/YesBtn");
  EXPECT_FALSE(Shown("Canvas/RewardVideoPanel"));
  EXPECT_NE(engine->persistentScene().Find("RewardVideoCard"), nullptr) << "the video shows";
}

TEST_F(MenuScene, EraseAsksFirstAndKeepingChangesNothing) {
  // One value of each kind that erasing could touch: the balance, the unlock of fighter 5 and a
  // chosen stage.
  Open({{"coin", 900}, {"5", 1}, {"stage", 2}});
  Tap("Canvas/BtnGroup1/EraseBtn");
  ASSERT_TRUE(Shown("Canvas/ErasePanel"));
  Tap("Canvas/ErasePanel/NoBtn");
  EXPECT_FALSE(Shown("Canvas/ErasePanel"));
  EXPECT_EQ(Coins(), 900);
  EXPECT_EQ(Stored("5"), 1);
  EXPECT_EQ(Stored("stage"), 2);
}

TEST_F(MenuScene, ErasingEmptiesTheStoreAtOnceAndTheScreenFollows) {
  Open({{"coin", 900}, {"5", 1}});
  Tap("Canvas/BtnGroup1/EraseBtn");
  Tap("Canvas/ErasePanel/YesBtn");
  EXPECT_FALSE(Shown("Canvas/ErasePanel"));
  // What is left is a fresh install: only the five free fighters' unlocks.
  const std::map<std::string, std::int32_t> fresh{{"0", 1}, {"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}};
  EXPECT_EQ(store->values(), fresh);
  // The second Store is opened on the same folder and sees only what has reached the disk, so the
  // flush has to come first.
  store->Flush();
  EXPECT_EQ(Store(folder.path()).values(), fresh) << "on disk too";
  EXPECT_EQ(TextOf("Canvas/CoinBar/Value"), "0");
  // The free fighters are at once the player's again; the bought one is locked.
  OpenMode("SoloBtn");
  // Fighter 5 was unlocked before erasing, so its badge must be back. Fighters 0 to 4 are free,
  // and opponents only carry no price.
  for (int i = 0; i < RosterSize(); ++i)
    EXPECT_EQ(BadgeShown(i), i >= 5 && !IsOpponentOnly(i)) << i;
  EXPECT_TRUE(Highlighted(Fighter(0)));
  // Confirms the pick after erasing, which shows that the emptied store still takes new values.
  Tap(Panel("SingleGroup/NextPlayerBtn"));
  EXPECT_EQ(Stored("playerIndex"), 0);
}

TEST_F(MenuScene, SecondLoadKeepsOneOfEachService) {
  Open();
  // Reloads within the same engine, so the persistent scene keeps the DataScript of the first
  // load. The copy that comes with the reloaded scene must be gone after one frame, or two would
  // answer for the same data.
  engine->LoadSceneNow(0);
  engine->Tick();
  EXPECT_EQ(engine->persistentScene().FindObjectsOfType<DataScript>().size(), 1u);
  EXPECT_EQ(engine->activeScene().FindObjectsOfType<DataScript>().size(), 0u);
  EXPECT_TRUE(Shown("Canvas/BtnGroup1/PlayBtn"));
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// Ranking has nothing behind it here: a touch says so for a moment, then the notice goes.
TEST_F(MenuScene, RankingSaysItIsNotAvailableOffline) {
  Open();
  const std::string notice = "Canvas/BtnGroup1/LeaderboardBtn/Notice";
  EXPECT_FALSE(Shown(notice));
  Touch("Canvas/BtnGroup1/LeaderboardBtn");
  ASSERT_TRUE(Shown(notice));
  EXPECT_EQ(TextOf(notice + "/Text"), "NOT AVAILABLE OFFLINE");
  Ticks(60);
  EXPECT_TRUE(Shown(notice));
  Touch("Canvas/BtnGroup1/LeaderboardBtn");  // a second touch starts the time again
  // By now about 180 frames have passed since the first touch but only 120 since the second. The
  // notice must be gone 40 frames later, at about 160, so without the restart of its time it would
  // already have vanished here.
  Ticks(120);
  EXPECT_TRUE(Shown(notice));
  Ticks(40);
  EXPECT_FALSE(Shown(notice));
}

}  // namespace
}  // namespace sl::test
