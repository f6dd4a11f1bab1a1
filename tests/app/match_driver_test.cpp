// The match driver: a match set up from its picks plays to a verdict the summary states, the
// same seed and picks play the same match again, and the data folder goes with the driver.
#include "app/match_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"

namespace sl {
namespace {

TEST(MatchDriverTest, PlaysToTheVerdictItsSummaryStatesTheSameEachTimeAndLeavesNoFolder) {
  Log::SetEcho(false);
  std::string folder, first;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    MatchDriver match;
    MatchSetup setup;
    setup.seed = 5;
    setup.scope = {false, false, {2, 6}};
    std::vector<std::string> errors;
    ASSERT_TRUE(match.Open(setup, errors)) << errors.front();
    folder = match.dataDir();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    MatchPicks picks;
    picks.player = 2;
    picks.enemy = 6;
    picks.stage = 3;
    match.Begin(picks);
    EXPECT_FALSE(match.decided());
    const Verdict verdict = match.PlayOut(300 * 60);
    ASSERT_NE(verdict, Verdict::Undecided) << "undecided after " << match.ticks() << " ticks";
    EXPECT_EQ(match.verdict(), verdict);
    std::ostringstream summary;
    match.WriteSummary(summary, 300);
    const std::string said =
        verdict == Verdict::PlayerWins ? "result: You Win\n" : "result: You Loose\n";
    EXPECT_NE(summary.str().find(said), std::string::npos) << summary.str();
    EXPECT_NE(summary.str().find("ticks: " + std::to_string(match.ticks()) + " "),
              std::string::npos)
        << summary.str();
    if (run == 0)
      first = summary.str();
    else
      EXPECT_EQ(summary.str(), first) << "the same seed and picks played another match";
  }
  EXPECT_FALSE(std::filesystem::exists(folder)) << folder;
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sl
