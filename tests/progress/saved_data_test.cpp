// The store keys through the data object and the coin controller: fresh install, writes,
// erase and the next start; which writes reach the file at once; the unlock rules.
#include "progress/saved_data.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "match/coin_controller.h"
#include "progress/data_script.h"
#include "support/saved_world.h"

namespace sl::test {
namespace {

class SavedDataTest : public SavedWorld {
 public:
  // One start of the game: the long-lived data object and a scene's coin controller.
  void StartGame() {
    data = Spawn<DataScript>("data");
    coins = Spawn<CoinController>("coins");
    engine->Tick();
  }
  DataScript* data = nullptr;
  CoinController* coins = nullptr;
};

struct KeyCase {
  std::string key;
  std::int32_t fresh;   // after the first start of a fresh install
  bool createdAtStart;  // the key exists after the first start
  std::function<void(SavedDataTest&)> write;
  std::int32_t written;
  bool flushedAtOnce;         // a second process sees the write straight away
  std::int32_t afterErase;    // before the next start
  std::int32_t afterRestart;  // after the next start
};

TEST_F(SavedDataTest, EveryKeyFromFreshInstallThroughEraseAndRestart) {
  auto set = [](std::string key, std::int32_t v) {
    return [key, v](SavedDataTest&) { WriteSaved(key, v); };
  };
  const std::vector<KeyCase> cases = {
      {"coin", 0, true, [](SavedDataTest& t) { t.coins->AddCoin(150); }, 150, true, 0, 0},
      {"Coin", 0, false, [](SavedDataTest&) { DataScript::SaveCoin(5000); }, 5000, true, 0, 0},
      {"HiScore", 0, false, [](SavedDataTest&) { DataScript::SaveHiScore(77); }, 77, true, 0, 0},
      {"RemoveAds", 0, false, [](SavedDataTest&) { DataScript::BuyRemoveAds(); }, 1, true, 0, 0},
      // An erase leaves the free fighters unlocked, as on a fresh install.
      {"0", 1, true, set("0", 1), 1, true, 1, 1},
      {"4", 1, true, set("4", 1), 1, true, 1, 1},
      {"5", 0, false, [](SavedDataTest& t) { t.data->UnlockChar(5); }, 1, true, 0, 0},
      {"7", 0, false, [](SavedDataTest& t) { t.data->UnlockChar(7); }, 1, true, 0, 0},
      {"IsTraining", 0, true, set("IsTraining", 1), 1, true, 0, 0},
      {"mode", 0, false, set("mode", 2), 2, true, 0, 0},
      {"playerIndex", 0, false, set("playerIndex", 6), 6, true, 0, 0},
      {"enemyIndex", 0, false, set("enemyIndex", 3), 3, true, 0, 0},
      {"char0", 0, false, set("char0", 4), 4, true, 0, 0},
      {"char3", 0, false, set("char3", 7), 7, true, 0, 0},
      {"char1Index", 0, false, set("char1Index", 2), 2, false, 0, 0},
      {"char4Index", 0, false, set("char4Index", 5), 5, false, 0, 0},
      {"stage", 0, false, set("stage", 3), 3, true, 0, 0},
      {"currentPlayer", 0, false, set("currentPlayer", 1), 1, true, 0, 0},
      {"CurrentCharacter", 0, false, set("CurrentCharacter", 6), 6, false, 0, 0},
      {"level0", 0, false, set("level0", 1), 1, true, 0, 0},
      {"level12", 0, false, set("level12", 1), 1, true, 0, 0},
      {"sound", 1, false, set("sound", 0), 0, true, 1, 1},
      {"music", 1, false, set("music", 0), 0, true, 1, 1},
  };

  StartGame();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ReadSaved(c.key), c.fresh);
    EXPECT_EQ(HasSaved(c.key), c.createdAtStart);
    EXPECT_EQ(OnDisk(c.key, c.fresh), c.fresh);  // the start-up keys are already on disk
  }
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    c.write(*this);
    EXPECT_EQ(ReadSaved(c.key), c.written);  // reads see the write at once
    EXPECT_EQ(OnDisk(c.key, c.fresh), c.flushedAtOnce ? c.written : c.fresh);
  }

  EraseSaved();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ReadSaved(c.key), c.afterErase);
    EXPECT_EQ(OnDisk(c.key, c.afterErase), c.afterErase);
  }

  Restart();
  StartGame();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ReadSaved(c.key), c.afterRestart);
  }
}

TEST_F(SavedDataTest, TwoCoinCountersNeverTouchEachOther) {
  StartGame();
  coins->AddCoin(300);
  DataScript::SaveCoin(5000);
  coins->UseCoin(100);
  DataScript::SaveCoin(-20);
  EXPECT_EQ(CoinController::GetCurrentCoin(), 200);
  EXPECT_EQ(DataScript::GetCoin(), 4980);
  EXPECT_EQ(ReadSaved("coin"), 200);
  EXPECT_EQ(ReadSaved("Coin"), 4980);
}

TEST_F(SavedDataTest, UnlockRules) {
  StartGame();
  data->charPriceInfo = {100, 100, 100, 100, 100, 0, 400, 500, -1};
  WriteSaved("7", 2);  // only 1 unlocks
  struct Case {
    int index;
    bool unlockAll;
    bool unlocked;
  };
  const std::vector<Case> cases = {
      {0, false, true},    // start-up key
      {4, false, true},    // start-up key
      {5, false, true},    // price 0, no key
      {6, false, false},   // priced, no key
      {7, false, false},   // key holds 2
      {6, true, true},     // everything counts as unlocked
      {8, false, false},   // not for sale (an opponent only)
      {8, true, false},    // an opponent only, whatever the scene says
      {9, false, false},   // outside the price list
      {-1, false, false},  // outside the price list
      {9, true, false},    // not a fighter, whatever the scene says
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " unlockAll " << c.unlockAll);
    data->isUnlockAll = c.unlockAll;
    EXPECT_EQ(data->HasUnlockChar(c.index), c.unlocked);
  }
  data->isUnlockAll = false;

  data->UnlockChar(6);
  EXPECT_TRUE(data->HasUnlockChar(6));
  EXPECT_EQ(OnDisk("6"), 1);

  // Outside the list or marked not for sale: locked, not for sale, and buying it writes nothing.
  EXPECT_FALSE(data->IsForSale(8));
  EXPECT_FALSE(data->IsForSale(9));
  EXPECT_EQ(data->GetCharPrice(9), INT_MAX);
  EXPECT_EQ(data->GetCharPrice(-1), INT_MAX);
  data->UnlockChar(8);
  data->UnlockChar(9);
  data->UnlockChar(-1);
  EXPECT_FALSE(HasSaved("8"));
  EXPECT_FALSE(HasSaved("9"));
  EXPECT_FALSE(HasSaved("-1"));
}

TEST_F(SavedDataTest, ErasingLocksBoughtFightersAndKeepsTheFreeOnes) {
  StartGame();
  data->UnlockChar(6);
  EraseSaved();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(data->HasUnlockChar(i)) << i;
  for (int i = 5; i < 8; ++i) EXPECT_FALSE(data->HasUnlockChar(i)) << i;  // prices above 0
  Restart();
  StartGame();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(data->HasUnlockChar(i)) << i;
  for (int i = 5; i < 8; ++i) EXPECT_FALSE(data->HasUnlockChar(i)) << i;
}

TEST_F(SavedDataTest, FirstDataObjectSurvivesSceneLoadsAndLaterCopiesStepAside) {
  engine->RegisterScene(0, "menu",
                        [](Scene& s) { s.CreateObject("data")->AddComponent<DataScript>(); });
  engine->RegisterScene(1, "battle",
                        [](Scene& s) { s.CreateObject("data")->AddComponent<DataScript>(); });
  engine->LoadSceneNow(0);
  DataScript* first = DataScript::Instance.get();
  ASSERT_NE(first, nullptr);
  engine->Tick();
  ASSERT_TRUE(first->started());

  engine->LoadScene(1);
  engine->Tick();  // the load happens at the end of this tick
  engine->Tick();
  EXPECT_EQ(DataScript::Instance.get(), first);
  EXPECT_EQ(engine->activeScene().FindObjectOfType<DataScript>(), nullptr);  // the copy is gone
  EXPECT_EQ(first->gameObject()->scene(), &engine->persistentScene());
}

TEST_F(SavedDataTest, ReadsGiveDefaultsAndWritesAreDroppedWithoutAStore) {
  engine->SetStore(nullptr);
  EXPECT_EQ(ReadSaved("sound"), 1);
  EXPECT_EQ(ReadSaved("coin"), 0);
  WriteSaved("coin", 5);
  EXPECT_EQ(ReadSaved("coin"), 0);
  EXPECT_TRUE(Log::Contains("no store is open"));
}

}  // namespace
}  // namespace sl::test
