// The result panel's rate button opens the game's own store page from the settings file.
#include "match/battle_harness.h"
#include "platform/application.h"
#include "progress/game_settings.h"

namespace sl::test {
namespace {

TEST_F(BattleHarness, RateOpensTheStorePageFromTheSettings) {
  Solo(0, 1);
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& address) { opened.push_back(address); });
  controller()->Rate();
  Application::SetUrlOpener(nullptr);
  ASSERT_EQ(opened.size(), 1u);
  const GameSettings& settings = GameSettings::Current();
  EXPECT_EQ(opened[0], settings.Get(GameSettings::kStoreDetailsAddress) +
                           settings.Get(GameSettings::kPackageIdentifier));
}

}  // namespace
}  // namespace sl::test
