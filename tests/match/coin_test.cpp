// Coins: the controller's first frame, texts that follow every change and stop when gone,
// clamped arithmetic, rewards, the two smaller coin labels and the floating item.
#include <gtest/gtest.h>

#include <climits>

#include "match/coin_controller.h"
#include "match/coin_texts.h"
#include "match/item_drop.h"
#include "platform/ui/text.h"
#include "progress/data_script.h"
#include "progress/saved_data.h"
#include "support/saved_world.h"

namespace sl::test {

// Records every notification it gets, in order, into a shared list.
class CoinWatcher : public Component {
  SL_COMPONENT(CoinWatcher, Component)
 public:
  // One list shared by all watchers, so the order between different watchers can be checked. It
  // outlives each test, which is why SetUp empties it.
  static std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
  }
  std::string label;
  // Runs after the entry is recorded, so it can act on the handlers that come later in the same
  // round.
  std::function<void()> also;
  // Reads the balance when called, not from an argument, so an entry such as "a=120" also shows
  // that the new balance was stored before the notification went out.
  void Changed() {
    Heard().push_back(label + "=" + std::to_string(CoinController::GetCurrentCoin()));
    if (also) also();
  }
  // Builds a new handler on every call. Unsubscribing with a second one works because handlers
  // match by object and method, not by identity.
  OnCoinChange Handler() { return OnCoinChange(this, &CoinWatcher::Changed); }
};
SL_DEFINE_COMPONENT(CoinWatcher) {}

namespace {

class CoinTest : public SavedWorld {
 protected:
  void SetUp() override {
    SavedWorld::SetUp();
    CoinWatcher::Heard().clear();
  }
  // A label with a coin text on the same object, as a scene wires it.
  Text* CoinLabel(const std::string& name) {
    GameObject* o = engine->CreateObject(name);
    Text* label = o->AddComponent<Text>();
    // The text is wired before any tick, because it subscribes and shows the balance in its first
    // frame.
    o->AddComponent<CoinTxtUI>()->coinTxt = Ref<Text>(label);
    return label;
  }
  CoinWatcher* Watcher(const std::string& label) {
    auto* w = Spawn<CoinWatcher>(label);
    w->label = label;
    return w;
  }
};

TEST_F(CoinTest, FirstFrameCreatesTheBalanceAndEveryTextShowsIt) {
  Text* early = CoinLabel("created before the controller");
  auto* coins = Spawn<CoinController>("coins");
  Text* late = CoinLabel("created after");
  // Adding the component leaves the store alone; the key is written by the controller's first
  // frame in the tick below.
  EXPECT_FALSE(HasSaved("coin"));
  engine->Tick();
  EXPECT_EQ(CoinController::instance.get(), coins);
  EXPECT_TRUE(HasSaved("coin"));
  EXPECT_EQ(OnDisk("coin"), 0);
  EXPECT_EQ(early->text, "0");
  EXPECT_EQ(late->text, "0");
  EXPECT_EQ(coins->delegateCount(), 2u);  // the controller's first frame runs before the texts'
}

TEST_F(CoinTest, TextsFollowEveryChangeAfterTheStoreIsWritten) {
  Text* label = CoinLabel("label");
  auto* coins = Spawn<CoinController>("coins");
  engine->Tick();
  CoinWatcher* a = Watcher("a");
  CoinWatcher* b = Watcher("b");
  // Registration order is call order: a before b here gives the alternating entries checked below.
  coins->RegisterDelegate(a->Handler());
  coins->RegisterDelegate(b->Handler());

  coins->AddCoin(120);
  EXPECT_EQ(label->text, "120");
  coins->UseCoin(20);
  EXPECT_EQ(label->text, "100");
  EXPECT_EQ(OnDisk("coin"), 100);
  coins->AddCoin(0);  // still notifies
  // Three changes with two watchers give six entries: 0 + 120 = 120, 120 - 20 = 100, 100 + 0 =
  // 100, each heard by a and then by b.
  EXPECT_EQ(CoinWatcher::Heard(),
            (std::vector<std::string>{"a=120", "b=120", "a=100", "b=100", "a=100", "b=100"}));

  CoinWatcher::Heard().clear();
  coins->UnRegisterDelegate(a->Handler());
  coins->UnRegisterDelegate(a->Handler());  // a second removal changes nothing
  coins->AddCoin(1);
  EXPECT_EQ(CoinWatcher::Heard(), (std::vector<std::string>{"b=101"}));
}

TEST_F(CoinTest, HandlersMayUnsubscribeOthersWhileBeingNotified) {
  auto* coins = Spawn<CoinController>("coins");
  engine->Tick();
  CoinWatcher* a = Watcher("a");
  CoinWatcher* b = Watcher("b");
  // b is still registered when AddCoin starts and comes after a, so its missing entry shows that a
  // removal counts within the round already running.
  a->also = [&] { coins->UnRegisterDelegate(b->Handler()); };
  coins->RegisterDelegate(a->Handler());
  coins->RegisterDelegate(b->Handler());
  coins->AddCoin(5);
  EXPECT_EQ(CoinWatcher::Heard(), (std::vector<std::string>{"a=5"}));
}

TEST_F(CoinTest, DestroyedTextIsNoLongerNotifiedAndTheNextSceneSubscribesAnew) {
  // The builder runs again for every load of scene 1, so each load gets its own text and
  // controller.
  engine->RegisterScene(1, "battle", [](Scene& s) {
    GameObject* o = s.CreateObject("coin text");
    Text* label = o->AddComponent<Text>();
    o->AddComponent<CoinTxtUI>()->coinTxt = Ref<Text>(label);
    s.CreateObject("coins")->AddComponent<CoinController>();
  });
  engine->LoadSceneNow(1);
  engine->Tick();
  CoinController* first = CoinController::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->delegateCount(), 1u);

  // A text destroyed alone unsubscribes.
  GameObject* extra = engine->CreateObject("extra");
  Ref<Text> extraLabel(extra->AddComponent<Text>());
  extra->AddComponent<CoinTxtUI>()->coinTxt = extraLabel;
  engine->Tick();
  EXPECT_EQ(first->delegateCount(), 2u);
  Destroy(extra);
  // The count is read after a tick, once the destruction has been carried out and the text has
  // unsubscribed.
  engine->Tick();
  EXPECT_EQ(first->delegateCount(), 1u);
  first->AddCoin(30);  // must not reach the destroyed text (ASan watches)

  engine->LoadScene(1);
  engine->Tick();
  engine->Tick();
  CoinController* second = CoinController::instance.get();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(second->delegateCount(), 1u);
  second->AddCoin(12);
  auto* text = engine->activeScene().Find("coin text")->GetComponent<Text>();
  // The 30 coins added in the first scene plus 12 now: the balance lives in the store and so
  // survives the change of scene.
  EXPECT_EQ(text->text, "42");
}

TEST_F(CoinTest, AHandlerWhoseObjectIsGoneIsSkipped) {
  auto* coins = Spawn<CoinController>("coins");
  engine->Tick();
  CoinWatcher* gone = Watcher("gone");
  coins->RegisterDelegate(gone->Handler());  // never unsubscribes
  coins->RegisterDelegate(Watcher("kept")->Handler());
  Destroy(gone->gameObject());
  engine->Tick();
  coins->AddCoin(3);
  EXPECT_EQ(CoinWatcher::Heard(), (std::vector<std::string>{"kept=3"}));
  // Two handlers were registered. The one whose object is gone was dropped without an unsubscribe,
  // leaving only the kept one.
  EXPECT_EQ(coins->delegateCount(), 1u);
}

TEST_F(CoinTest, BalancesAreClampedNeverWrapped) {
  auto* coins = Spawn<CoinController>("coins");
  engine->Tick();
  struct Case {
    int start;
    bool add;  // AddCoin, else UseCoin
    int amount;
    int expected;
  };
  // In the first row 2147483637 + 100 would pass INT_MAX by 90 and stops there. In the fourth,
  // taking away INT_MIN adds 2147483648, again too much for an int. In the fifth, 0 + INT_MIN just
  // fits.
  const std::vector<Case> cases = {
      {INT_MAX - 10, true, 100, INT_MAX},
      {INT_MAX, true, INT_MAX, INT_MAX},
      {INT_MIN + 5, false, 10, INT_MIN},
      {10, false, INT_MIN, INT_MAX},  // 10 + 2^31
      {0, true, INT_MIN, INT_MIN},
      {100, false, 500, -400},  // unchecked: the callers check first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << (c.add ? " + " : " - ") << c.amount);
    // The start value goes straight into the store, so AddCoin and UseCoin must work from the
    // stored balance and not from one kept in the controller.
    WriteSaved("coin", c.start);
    if (c.add)
      coins->AddCoin(c.amount);
    else
      coins->UseCoin(c.amount);
    EXPECT_EQ(CoinController::GetCurrentCoin(), c.expected);
  }
  // The second counter too.
  WriteSaved("Coin", INT_MAX - 1);
  // SaveCoin adds to the counter and does not replace it: INT_MAX - 1 + 5000 stops at INT_MAX.
  DataScript::SaveCoin(5000);
  EXPECT_EQ(DataScript::GetCoin(), INT_MAX);
  // It takes two calls to reach the lower limit: INT_MAX + INT_MIN is -1, and only the second sum,
  // -1 + INT_MIN, falls below the range and is clamped.
  DataScript::SaveCoin(INT_MIN);
  DataScript::SaveCoin(INT_MIN);
  EXPECT_EQ(DataScript::GetCoin(), INT_MIN);
}

TEST_F(CoinTest, RewardByMode) {
  using M = CoinController::RewardCoinMode;
  EXPECT_EQ(CoinController::GetRewardCoin(M::SOLO), 100);
  EXPECT_EQ(CoinController::GetRewardCoin(M::TEAM), 200);
  // A value that names no mode pays nothing.
  EXPECT_EQ(CoinController::GetRewardCoin(static_cast<M>(2)), 0);
}

TEST_F(CoinTest, MenuCounterShowsTheSecondCounterAndTheOtherLabelAZero) {
  auto* coins = Spawn<CoinController>("coins");
  GameObject* menu = engine->CreateObject("menu coins");
  Text* menuLabel = menu->AddComponent<Text>();
  auto* menuCoins = menu->AddComponent<UI_Coin_Menu>();
  menuCoins->txt_numCoin = Ref<Text>(menuLabel);
  GameObject* zero = engine->CreateObject("zero");
  Text* zeroLabel = zero->AddComponent<Text>();
  auto* zeroCoins = zero->AddComponent<UI_Coin>();
  zeroCoins->txt_numCoin = Ref<Text>(zeroLabel);
  // Both instances are set as soon as the component is added, before any frame has run.
  EXPECT_EQ(UI_Coin_Menu::instance.get(), menuCoins);
  EXPECT_EQ(UI_Coin::instance.get(), zeroCoins);

  engine->Tick();
  coins->AddCoin(900);
  // The two counters are stored under keys that differ only in case, "coin" and "Coin"; the 900
  // goes to the first and the 5000 to the second.
  DataScript::SaveCoin(5000);
  engine->Tick();
  EXPECT_EQ(menuLabel->text, "5000");  // every frame, and never the match coins
  DataScript::SaveCoin(1);
  // Called directly, so the label must show 5000 + 1 without waiting for a tick.
  menuCoins->UpdateCoin();
  EXPECT_EQ(menuLabel->text, "5001");
  zeroCoins->UpdateCoin();
  EXPECT_EQ(zeroLabel->text, "0");
}

TEST_F(CoinTest, DroppedItemFloatsUpTwoUnitsAndVanishesAfterHalfASecond) {
  GameObject* item = engine->CreateObject("coin item");
  item->transform.SetPosition({1, 3, 0});
  auto* drop = item->AddComponent<ItemDrop>();
  drop->moveSpeed = 3;  // 0.05 per tick
  // Turns false once the object is destroyed, so it can be asked after the last tick, when the raw
  // pointer must no longer be used.
  Ref<GameObject> alive(item);
  engine->Tick();
  // The target is fixed in the first frame from the position at that time: y 3 + 2 = 5.
  EXPECT_EQ(drop->targetPoin, Vec3(1, 5, 0));
  EXPECT_NEAR(item->transform.position().y, 3.05f, 1e-4);
  engine->RunTicks(29);  // half a second after its first frame asked, less one tick
  ASSERT_TRUE(alive);
  // After 1 + 29 ticks the item has risen 1.5 of its 2 units, so it is the time that removes it on
  // the next tick, not its arrival at the target.
  EXPECT_NEAR(item->transform.position().y, 3 + 30 * 0.05f, 1e-3);
  EXPECT_FLOAT_EQ(item->transform.position().x, 1);
  engine->Tick();
  EXPECT_FALSE(alive);

  // A fast one stops at its target.
  GameObject* fast = engine->CreateObject("fast");
  // At 1000 units a second one tick would cover almost 17 units, far beyond the 2 to go, so an
  // unclamped step would show.
  fast->AddComponent<ItemDrop>()->moveSpeed = 1000;
  engine->RunTicks(3);
  EXPECT_EQ(fast->transform.position(), Vec3(0, 2, 0));
}

}  // namespace
}  // namespace sl::test
