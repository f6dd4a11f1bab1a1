// A store written by one process and read by the next: every flushed value survives a process
// that ends without a clean exit; a value whose writer does not flush is lost with it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "match/coin_controller.h"
#include "progress/data_script.h"
#include "progress/saved_data.h"
#include "support/saved_world.h"

namespace sl::test {
namespace {

// Plays one short session and dies without flushing or closing anything.
[[noreturn]] void PlayAndDie(const std::string& dir) {
  Log::SetEcho(false);
  Store store(dir);
  {
    Engine engine;
    engine.SetStore(&store);
    auto* data = engine.CreateObject("data")->AddComponent<DataScript>();
    auto* coins = engine.CreateObject("coins")->AddComponent<CoinController>();
    engine.Tick();
    coins->AddCoin(250);
    coins->UseCoin(50);
    data->UnlockChar(6);
    DataScript::SaveCoin(5000);
    DataScript::BuyRemoveAds();
    WriteSaved("playerIndex", 6);
    WriteSaved("char2Index", 3);  // its writer does not flush
    _exit(0);
  }
}

TEST(PersistenceTest, FlushedValuesReachTheNextProcess) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) PlayAndDie(folder.path());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  Log::SetEcho(false);
  Store next(folder.path());
  EXPECT_FALSE(next.setAside());
  EXPECT_EQ(next.GetInt("coin", -1), 200);
  EXPECT_EQ(next.GetInt("Coin", -1), 5000);
  EXPECT_EQ(next.GetInt("RemoveAds", -1), 1);
  EXPECT_EQ(next.GetInt("6", -1), 1);
  EXPECT_EQ(next.GetInt("IsTraining", -1), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(next.GetInt(std::to_string(i), -1), 1) << i;
  EXPECT_EQ(next.GetInt("playerIndex", -1), 6);
  EXPECT_FALSE(next.HasKey("char2Index"));
}

}  // namespace
}  // namespace sl::test
