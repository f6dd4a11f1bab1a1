// Rewarded videos through the real scenes and the offline card: what each placement, scene
// and result pays and to whom, the card surviving a scene change behind it, and the card
// holding the keys, the widgets and game time while it shows.
#include <gtest/gtest.h>

#include <functional>

#include "../match/battle_harness.h"
#include "../menus/menu_harness.h"
#include "services/ads_controler.h"
#include "services/offline_ads.h"
#include "services/reward_video_card.h"

namespace sl::test {
namespace {

enum class Watch { ToTheEnd, Skip, LoseFocus };

const char* Name(Watch w) {
  return w == Watch::ToTheEnd ? "to the end" : w == Watch::Skip ? "skipped" : "focus lost";
}

// The card lives in the persistent scene, which is why it outlasts a scene load. The tests read
// nullptr as "no card shows".
GameObject* Card(Engine& e) { return e.persistentScene().Find("RewardVideoCard"); }

// A finger on the widget's middle during the next tick.
void TouchObject(Engine& e, GameObject* o) {
  // A failed ASSERT returns from this helper alone, and the calling test goes on. The finger goes
  // down and up at the centre of the rectangle: x 100 and width 50 give 125.
  ASSERT_NE(o, nullptr);
  const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
  const int x = static_cast<int>(r.x + r.w / 2), y = static_cast<int>(r.y + r.h / 2);
  e.input().Push(InputEvent::TouchDown(4, x, y));
  e.input().Push(InputEvent::TouchUp(4, x, y));
}

// Plays the card shown now to its result, as a player would.
void PlayCard(Engine& e, Watch how) {
  ASSERT_NE(Card(e), nullptr) << "no card shows";
  switch (how) {
    case Watch::ToTheEnd:
      // At 60 ticks a second this is the whole video plus two ticks of margin; a video of 5
      // seconds would take 302. The other two ways stop after 30 ticks, half a second in, while
      // the card still shows.
      e.RunTicks(60 * AdsControler::kDefaultVideoSeconds + 2);
      break;
    case Watch::Skip:
      e.RunTicks(30);
      TouchObject(e, e.persistentScene().Find("RewardVideoCard/Box/SkipBtn"));
      e.Tick();
      break;
    case Watch::LoseFocus:
      e.RunTicks(30);
      InputEvent lost;
      lost.kind = InputEventKind::FocusLost;
      e.input().Push(lost);
      e.Tick();
      break;
  }
  e.Tick();  // the card goes at the end of the tick that closed it
  EXPECT_EQ(Card(e), nullptr) << "the card closes with its result";
}

class MenuVideo : public MenuHarness {};

TEST_F(MenuVideo, TheCoinDialogPaysRewardValueOnlyForAVideoWatchedToTheEnd) {
  struct Case {
    Watch how;
    int coins;
  };
  const Case cases[] = {{Watch::ToTheEnd, 150}, {Watch::Skip, 0}, {Watch::LoseFocus, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.how));
    // Each case opens a new menu with 20 coins. Starting above 0 tells "paid nothing", which
    // leaves 20, from a balance that was lost; a finished video gives 170.
    OpenFresh({{"coin", 20}});
    Tap("Canvas/BtnGroup1/RewardVideoBtn");
    Tap("Canvas/RewardVideoPanel/YesBtn");
    EXPECT_EQ(AdsControler::Instance->currentRewardVideoMode, AdsControler::MODE_ADDCOIN);
    PlayCard(*engine, c.how);
    EXPECT_EQ(Coins(), 20 + c.coins);
    EXPECT_EQ(TextOf("Canvas/CoinBar/Value"), std::to_string(20 + c.coins));
  }
}

TEST_F(MenuVideo, ThePlainVideoAndAnEmptyPlacementNeverShowNorPay) {
  OpenFresh({{"coin", 20}});
  for (const char* zone : {"video", ""}) {
    SCOPED_TRACE(zone);
    AdsControler::Instance->ShowAd(zone);
    Ticks(2);
    EXPECT_EQ(Card(*engine), nullptr);
  }
  EXPECT_EQ(Coins(), 20);
}

TEST_F(MenuVideo, AFewVideosARunThenNotReady) {
  OpenFresh();
  AdsControler& ads = *AdsControler::Instance.get();
  // A skipped video uses up one of the run's shows just as a finished one would. The count also
  // outlasts the menu: after the reload below, the new menu still hides the button.
  for (int i = 0; i < AdsControler::kDefaultOfflineShows; ++i) {
    ASSERT_TRUE(ads.IsReady("rewardedVideo")) << i;
    ads.ShowAd("rewardedVideo");
    EXPECT_FALSE(ads.IsReady("rewardedVideo")) << "one card at a time";
    PlayCard(*engine, Watch::Skip);
  }
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));
  engine->LoadSceneNow(0);
  engine->Tick();
  EXPECT_FALSE(Shown("Canvas/BtnGroup1/RewardVideoBtn")) << "no fill: no offer";
}

TEST_F(MenuVideo, AVideoFinishedAfterItsMenuWasLeftPaysNothing) {
  OpenFresh({{"coin", 20}});
  Tap("Canvas/BtnGroup1/RewardVideoBtn");
  Tap("Canvas/RewardVideoPanel/YesBtn");
  // LoadScene takes effect at the end of the next tick, so the dialog that asked is gone before
  // the video ends. The finished result then finds nobody to pay, and the 20 coins stay 20 instead
  // of becoming 170.
  engine->LoadScene(0);  // the menu is built again behind the card
  engine->Tick();
  ASSERT_NE(Card(*engine), nullptr) << "the card stays through the scene load";
  PlayCard(*engine, Watch::ToTheEnd);
  EXPECT_EQ(Coins(), 20);
}

// The battle: a won match's double-coin dialog.
class BattleVideo : public BattleHarness {
 public:
  void WinSolo() {
    Solo(0, 1);
    KnockOut(Enemy(0));
    // The limit of 600 ticks, ten seconds of game time, turns a match that does not end into a
    // failed assertion instead of a hang.
    for (int i = 0; i < 600 && State() != GameState::GameOver; ++i) engine->Tick();
    ASSERT_EQ(State(), GameState::GameOver);
  }
  void AcceptVideo() {
    // The offer shows after a win and not after a loss, so callers run WinSolo first.
    ASSERT_TRUE(Shown("Canvas/GameOverPanel/RewardVideoBtn"));
    Tap("Canvas/GameOverPanel/RewardVideoBtn");
    Tap("Canvas/DoubleCoinPanel/YesBtn");
    engine->Tick();
  }
};

TEST_F(BattleVideo, TheDoubleCoinDialogDoublesTheMatchThatAskedOnlyForAFinishedVideo) {
  struct Case {
    Watch how;
    int reward;
  };
  const Case cases[] = {{Watch::ToTheEnd, 200}, {Watch::Skip, 100}, {Watch::LoseFocus, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.how));
    Open(kSeed);
    store->SetInt("coin", 0);
    WinSolo();
    AcceptVideo();
    EXPECT_EQ(AdsControler::Instance->currentRewardVideoMode, AdsControler::MODE_DOUBLE_COIN);
    PlayCard(*engine, c.how);
    EXPECT_EQ(controller()->rewardCoin, c.reward) << "doubled at most once";
    EXPECT_EQ(TextAt("Canvas/GameOverPanel/CoinTxt"), "+" + std::to_string(c.reward));
    Tap("Canvas/GameOverPanel/QuitBtn");
    engine->Tick();
    EXPECT_EQ(Coins(), c.reward);
    EXPECT_EQ(scene().buildIndex(), 0);
  }
}

// Back at the menu after a won match (its 100 paid), the menu's video pays its own bonus on
// top, not the match's doubling.
TEST_F(BattleVideo, AMenuVideoAfterAMatchAddsItsBonus) {
  store->SetInt("coin", 0);
  WinSolo();
  Tap("Canvas/GameOverPanel/QuitBtn");
  engine->Tick();
  ASSERT_EQ(scene().buildIndex(), 0);
  ASSERT_EQ(Coins(), 100);
  Ticks(2);  // the menu's first frames
  Tap("Canvas/BtnGroup1/RewardVideoBtn");
  Tap("Canvas/RewardVideoPanel/YesBtn");
  EXPECT_EQ(AdsControler::Instance->currentRewardVideoMode, AdsControler::MODE_ADDCOIN);
  PlayCard(*engine, Watch::ToTheEnd);
  EXPECT_EQ(Coins(), 250);
}

TEST_F(BattleVideo, AReplayWhileTheCardShowsLeavesTheNextMatchUntouched) {
  WinSolo();
  AcceptVideo();
  // Replay is called on the controller because the card holds the widgets behind it, so a tap on
  // the button would do nothing.
  controller()->Replay();  // pays the 100 the match was worth then
  engine->Tick();
  ASSERT_EQ(State(), GameState::Playing) << "a new match behind the card";
  ASSERT_NE(Card(*engine), nullptr) << "the card stays through the reload";
  const double frozen = engine->time();
  Ticks(30);
  EXPECT_EQ(engine->time(), frozen) << "the new match waits behind the card";
  // Marks on the new match that a stray doubling would change.
  controller()->rewardCoin = 7;
  // The video finishes for a match that has gone. A stray doubling would turn the 7 into 14, and a
  // stray payment would raise the 100 coins.
  PlayCard(*engine, Watch::ToTheEnd);
  EXPECT_EQ(controller()->rewardCoin, 7) << "the new match is not doubled";
  EXPECT_EQ(Coins(), 100);
  Ticks(5);
  EXPECT_GT(engine->time(), frozen) << "and runs again once the card has gone";
}

TEST_F(BattleVideo, TheCardHoldsTheKeysAndEveryWidgetBehindIt) {
  WinSolo();
  AcceptVideo();
  // Each key and press gets a tick of its own, so one that got through would act before the next
  // could hide it. The unpaid reward shows that neither way out of the match was taken; Escape
  // after the card closes pays the plain 100.
  Key("R");
  engine->Tick();
  Key("Escape");
  engine->Tick();
  Press("Canvas/GameOverPanel/ReplayBtn");
  engine->Tick();
  Press("Canvas/GameOverPanel/QuitBtn");
  engine->Tick();
  EXPECT_EQ(State(), GameState::GameOver) << "no replay, no quit behind the card";
  EXPECT_EQ(scene().buildIndex(), 1);
  EXPECT_FALSE(controller()->rewardPaid());
  PlayCard(*engine, Watch::Skip);
  Key("Escape");  // the keys work again
  engine->Tick();
  engine->Tick();
  EXPECT_EQ(scene().buildIndex(), 0);
  EXPECT_EQ(Coins(), 100);
}

TEST_F(BattleVideo, ALossAndTheRemoveAdsProductShowNoPlainVideo) {
  // Offline the plain video never fills; a loss offers no rewarded video either.
  store->SetInt("RemoveAds", 1);
  Solo(0, 1);
  KnockOut(Player(0));
  for (int i = 0; i < 600 && State() != GameState::GameOver; ++i) engine->Tick();
  EXPECT_FALSE(Shown("Canvas/GameOverPanel/RewardVideoBtn"));
  EXPECT_EQ(Card(*engine), nullptr);
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// An advertising network that always fills, standing where a platform build plugs its own:
// it counts the plain videos the match asks for and finishes every rewarded one at once.
class FillingNetwork : public AdService {
 public:
  void Initialize(const std::string& id, bool test) override {
    gameId = id;
    testMode = test;
  }
  bool IsReady(const std::string&) override { return true; }
  void Show(const std::string& placement) override { plain.push_back(placement); }
  void Show(const std::string&, ShowOptions options) override {
    // The callback runs before Show returns, unlike the offline card, whose result comes many
    // ticks later. The caller is therefore still inside its own call when the result arrives.
    ++rewarded;
    if (options.resultCallback) options.resultCallback(ShowResult::Finished);
  }
  std::string gameId;
  bool testMode = false;
  std::vector<std::string> plain;
  int rewarded = 0;
};

// The case functions receive the test as a PlainVideo reference, so the helpers they call must be
// public; protected ones could not be reached through it.
class PlainVideo : public BattleVideo {};

TEST_F(PlainVideo, TheMatchAsksForThePlainVideoWhereItShouldAndNotOnceAdsAreRemoved) {
  struct Case {
    const char* name;
    bool removeAds;
    std::function<void(PlainVideo&)> play;
    int plainVideos;
  };
  auto lose = [](PlainVideo& t) {
    t.Solo(0, 1);
    t.KnockOut(t.Player(0));
    for (int i = 0; i < 600 && t.State() != GameState::GameOver; ++i) t.engine->Tick();
  };
  // Leaving a match asks for one plain video, whether it was won, lost or quit from the pause
  // panel. Two things bring that to 0: a rewarded video watched for this match, and RemoveAds set
  // to 1.
  const Case cases[] = {
      {"a loss, then quit", false,
       [&](PlainVideo& t) {
         lose(t);
         t.Tap("Canvas/GameOverPanel/QuitBtn");
       },
       1},
      {"a win, then quit", false,
       [](PlainVideo& t) {
         t.WinSolo();
         t.Tap("Canvas/GameOverPanel/QuitBtn");
       },
       1},
      {"a win, then replay", false,
       [](PlainVideo& t) {
         t.WinSolo();
         t.Tap("Canvas/GameOverPanel/ReplayBtn");
       },
       1},
      {"a win doubled by the video, then quit", false,
       [](PlainVideo& t) {
         t.WinSolo();
         t.AcceptVideo();
         t.Tap("Canvas/GameOverPanel/QuitBtn");
       },
       0},
      {"quit from the pause panel", false,
       [](PlainVideo& t) {
         t.Solo(0, 1);
         t.Tap("Canvas/PauseBtn");
         t.engine->Tick();
         t.Tap("Canvas/PausePanel/QuitBtn");
       },
       1},
      {"a loss with ads removed", true,
       [&](PlainVideo& t) {
         lose(t);
         t.Tap("Canvas/GameOverPanel/QuitBtn");
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kSeed);
    store->SetInt("coin", 0);
    store->SetInt("RemoveAds", c.removeAds ? 1 : 0);
    engine->LoadSceneNow(0);  // the services start with the first scene
    // The order matters: the scene load creates the controller, and the network replaces its
    // service before the match starts. A new network for each case starts the count at 0, and the
    // test keeps a shared pointer to read the counts afterwards.
    auto network = std::make_shared<FillingNetwork>();
    AdsControler::Instance->UseService(network);
    EXPECT_EQ(network->gameId, "4127390");
    EXPECT_TRUE(network->testMode);
    c.play(*this);
    engine->Tick();
    EXPECT_EQ(network->plain.size(), static_cast<std::size_t>(c.plainVideos));
    for (const std::string& p : network->plain) EXPECT_EQ(p, "video");
  }
}

TEST_F(PlainVideo, AVideoThatFinishesAtOnceDoublesTheRewardOnce) {
  engine->LoadSceneNow(0);
  auto network = std::make_shared<FillingNetwork>();
  AdsControler::Instance->UseService(network);
  WinSolo();
  // The result arrives inside the request itself, so whatever the reward handler needs must be set
  // before the service is called. One request and a reward of 200, twice the 100 of a win, show
  // that it was counted once.
  AcceptVideo();
  EXPECT_EQ(network->rewarded, 1);
  EXPECT_EQ(controller()->rewardCoin, 200);
}

}  // namespace
}  // namespace sl::test
