// A solo match against each special opponent, through the headless runner, ends in a verdict
// on every seed: the guardian's blocks never leave it unbeatable, the phantom always comes
// back from its escapes, the machine that never walks is still beaten or wins.
#include <gtest/gtest.h>

#include <sstream>

#include "app/headless_runner.h"
#include "app/options.h"
#include "platform/log.h"

namespace sl {
namespace {

TEST(SpecialMatches, EveryMatchAgainstASpecialOpponentIsDecided) {
  Log::SetEcho(false);
  for (int opponent : {13, 14, 15}) {
    int wins = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("opponent " + std::to_string(opponent) + ", seed " + std::to_string(seed));
      Options o;
      o.headless = true;
      o.mode = Options::Mode::Solo;
      o.enemy = opponent;
      o.seed = seed;
      o.maxSeconds = 240;
      std::ostringstream out, err;
      EXPECT_EQ(RunHeadlessMatch(o, out, err), 0) << err.str();
      const std::string text = out.str();
      const bool won = text.find("result: You Win") != std::string::npos;
      EXPECT_TRUE(won || text.find("result: You Loose") != std::string::npos) << text;
      wins += won;
    }
    // Beatable, and a fight: neither side takes every match.
    EXPECT_GT(wins, 0) << "opponent " << opponent << " was never beaten";
    EXPECT_LT(wins, 20) << "opponent " << opponent << " never won";
  }
  Log::SetEcho(true);
}

// Seeds a soak once found undecided: a rush had left the faraway fighter past the walking
// limit, where its opponent could not reach it.
TEST(StalledMatches, FightersLeftPastTheStageLimitAreReachedAndTheMatchEnds) {
  Log::SetEcho(false);
  struct Case {
    Options::Mode mode;
    std::uint64_t seed;
  };
  for (const Case c : {Case{Options::Mode::Solo, 68}, Case{Options::Mode::Survival, 69}}) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    Options o;
    o.headless = true;
    o.mode = c.mode;
    o.seed = c.seed;
    o.maxSeconds = 300;
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadlessMatch(o, out, err), 0) << err.str();
    EXPECT_EQ(out.str().find("undecided"), std::string::npos) << out.str();
  }
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sl
