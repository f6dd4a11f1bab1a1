// Two copies of the game on one data folder, each a real process with its own store: every
// reward reaches the file, a purchase never spends coins twice, and a balance another copy
// changed (or a file that could not be read at first) shows on the coin label.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "match/coin_controller.h"
#include "match/coin_texts.h"
#include "platform/ui/text.h"
#include "progress/data_script.h"
#include "progress/saved_data.h"
#include "support/saved_world.h"

namespace sl::test {
namespace {

// A copy of the game in a child process: it opens the folder and plays its first frame, says
// so, waits for the word, runs its part and exits with what the part returns.
class Copy {
 public:
  Copy(const std::string& dir, std::function<int(CoinController&)> part) {
    int ready[2], go[2];
    if (pipe(ready) != 0 || pipe(go) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(go[1]);
      Log::SetEcho(false);
      int code = 100;
      {
        Store store(dir);
        Engine engine;
        engine.SetStore(&store);
        engine.CreateObject("data")->AddComponent<DataScript>();
        auto* coins = engine.CreateObject("coins")->AddComponent<CoinController>();
        engine.Tick();
        char c = 1;
        if (write(ready[1], &c, 1) == 1 && read(go[0], &c, 1) == 1) code = part(*coins);
      }
      _exit(code);
    }
    close(ready[1]);
    close(go[0]);
    ready_ = ready[0];
    go_ = go[1];
  }
  ~Copy() {
    if (ready_ >= 0) close(ready_);
    if (go_ >= 0) close(go_);
  }
  bool WaitReady() {
    char c;
    return pid_ > 0 && read(ready_, &c, 1) == 1;
  }
  void Go() {
    char c = 1;
    EXPECT_EQ(write(go_, &c, 1), 1);
  }
  int Finish() {
    int status = 0;
    EXPECT_EQ(waitpid(pid_, &status, 0), pid_);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int ready_ = -1, go_ = -1;
};

// A purchase the file could not take (the other copy held it longer than a tap waits) is
// tried again, as a player taps again.
int BuyAsAPlayerWould(CoinController& coins, const char* fighter) {
  PurchaseResult result = PurchaseResult::NotSaved;
  for (int tap = 0; tap < 20 && result == PurchaseResult::NotSaved; ++tap)
    result = coins.Buy(300, fighter);
  return static_cast<int>(result);
}

class TwoCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder.path().empty());
    Log::SetEcho(false);
    Store seed(folder.path());
    seed.SetInt(savedkey::kCoin, 500);
    seed.SetInt(savedkey::kHiScore, 250);
    ASSERT_TRUE(seed.Flush());
  }
  void TearDown() override { Log::SetEcho(true); }
  // Both copies have read the file before either writes; then both go at once.
  std::pair<int, int> RunBoth(std::function<int(CoinController&)> first,
                              std::function<int(CoinController&)> second) {
    Copy a(folder.path(), std::move(first));
    Copy b(folder.path(), std::move(second));
    EXPECT_TRUE(a.WaitReady());
    EXPECT_TRUE(b.WaitReady());
    a.Go();
    b.Go();
    return {a.Finish(), b.Finish()};
  }
  TempFolder folder;
};

TEST_F(TwoCopiesTest, EveryRewardAndUnlockOfBothReachesTheFile) {
  auto [a, b] = RunBoth(
      [](CoinController& coins) {
        coins.AddCoin(100);
        DataScript::SaveHiScore(300);
        DataScript::Instance->UnlockChar(6);
        return 0;
      },
      [](CoinController& coins) {
        coins.AddCoin(40);
        DataScript::SaveHiScore(200);
        DataScript::Instance->UnlockChar(7);
        return 0;
      });
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  Store after(folder.path());
  EXPECT_EQ(after.GetInt(savedkey::kCoin), 640);
  EXPECT_EQ(after.GetInt(savedkey::kHiScore), 300);
  EXPECT_EQ(after.GetInt("6"), 1);
  EXPECT_EQ(after.GetInt("7"), 1);
}

TEST_F(TwoCopiesTest, APurchaseIsPaidOnceFromTheStoredBalance) {
  auto buy = [](const char* fighter) {
    return [fighter](CoinController& coins) { return BuyAsAPlayerWould(coins, fighter); };
  };
  auto [a, b] = RunBoth(buy("6"), buy("7"));
  const int bought = static_cast<int>(PurchaseResult::Bought);
  const int short_ = static_cast<int>(PurchaseResult::TooFewCoins);
  EXPECT_TRUE((a == bought && b == short_) || (a == short_ && b == bought)) << a << " " << b;
  Store after(folder.path());
  EXPECT_EQ(after.GetInt(savedkey::kCoin), 200);
  EXPECT_EQ(after.GetInt("6") + after.GetInt("7"), 1);
}

TEST_F(TwoCopiesTest, TheSameFighterBoughtByBothIsPaidOnce) {
  auto buy = [](CoinController& coins) { return BuyAsAPlayerWould(coins, "6"); };
  auto [a, b] = RunBoth(buy, buy);
  EXPECT_EQ(a, static_cast<int>(PurchaseResult::Bought));
  EXPECT_EQ(b, static_cast<int>(PurchaseResult::Bought));
  Store after(folder.path());
  EXPECT_EQ(after.GetInt(savedkey::kCoin), 200);
  EXPECT_EQ(after.GetInt("6"), 1);
}

class CoinLabelTest : public SavedWorld {
 protected:
  Text* Label() {
    GameObject* o = engine->CreateObject("label");
    Text* label = o->AddComponent<Text>();
    o->AddComponent<CoinTxtUI>()->coinTxt = Ref<Text>(label);
    return label;
  }
};

TEST_F(CoinLabelTest, ShowsWhatAnotherCopyEarnedAtTheNextWrite) {
  WriteSaved(savedkey::kCoin, 500);
  auto* coins = Spawn<CoinController>("coins");
  Text* label = Label();
  engine->Tick();
  EXPECT_EQ(label->text, "500");
  // The other copy's store alone (this process already runs a game).
  const pid_t other = fork();
  if (other == 0) {
    Store theirs(folder.path());
    theirs.SetInt(savedkey::kCoin, theirs.GetInt(savedkey::kCoin) + 100);
    _exit(theirs.Flush() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(label->text, "500");
  WriteSaved(savedkey::kSound, 0);  // any write reads the file back
  EXPECT_EQ(label->text, "600");
  coins->AddCoin(40);
  EXPECT_EQ(label->text, "640");
  EXPECT_EQ(OnDisk(savedkey::kCoin), 640);
}

TEST_F(CoinLabelTest, AFileLockedAtStartShowsOnceFreeAndKeepsTheRunsReward) {
  WriteSaved(savedkey::kCoin, 500);
  End();
  // Another copy holds the file with a lock that keeps readers out.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "store.db").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder,
                         "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                         "UPDATE store SET value = 7 WHERE key = 'coin';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  Begin();
  EXPECT_FALSE(store->saving());
  auto* coins = Spawn<CoinController>("coins");
  Text* label = Label();
  engine->Tick();
  coins->AddCoin(100);  // a reward paid while the file cannot be written
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  for (int i = 0; i < 60; ++i) engine->Tick();  // the main loop tries again about once a second
  EXPECT_TRUE(store->saving());
  EXPECT_EQ(label->text, "600");
  EXPECT_EQ(OnDisk(savedkey::kCoin), 600);
}

}  // namespace
}  // namespace sl::test
