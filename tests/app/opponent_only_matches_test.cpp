// A solo match against each special opponent, through the headless runner, ends in a verdict
// on every seed: the guardian's blocks never leave it unbeatable, the phantom always comes
// back from its escapes, the machine that never walks is still beaten or wins; every seed a
// soak once found undecided now ends too, and none it saw a fighter past a wall in does so.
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

// Seeds a soak once found undecided, each with what had held the match.
TEST(StalledMatches, SeedsOnceFoundUndecidedEndInAVerdict) {
  Log::SetEcho(false);
  struct Case {
    Options::Mode mode;
    std::uint64_t seed;
    const char* what;
  };
  const Case cases[] = {
      {Options::Mode::Solo, 68, "a rush left the faraway fighter past the walking limit"},
      {Options::Mode::Survival, 69, "the same, in survival"},
      {Options::Mode::Solo, 95, "the computer stayed DAMAGED after a timed stun"},
      {Options::Mode::Solo, 125, "the same, in a mirror match"},
      {Options::Mode::Solo, 150, "Tesval's carried box in her own view ray"},
      {Options::Mode::Team, 117,
       "a side's last fighter lifted to 1 health by a hold, then removed"},
      {Options::Mode::Team, 563, "a dodge cut Glassen's dart, which flew on off the stage"},
      {Options::Mode::Solo, 2101, "the dodge's late return to idle cut the dart begun after it"},
      {Options::Mode::Team, 954, "the team mate's run-away lost its end at the hand-over"},
      {Options::Mode::Team, 1195, "Brennic's lift held on after the lifted one was removed"},
      {Options::Mode::Team, 4696, "the machine knocked past the walking limit stayed there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ": " + c.what);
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

// Matches in which a skill once set a living fighter past a stage wall (a throw, a hold that
// carried its catch on, a rush): everyone stays inside to the end.
TEST(StageWalls, MatchesOnceSeenPastAWallKeepEveryoneIn) {
  Log::SetEcho(false);
  struct Case {
    Options::Mode mode;
    std::uint64_t seed;
    std::optional<int> player, enemy;
  };
  const Case cases[] = {
      {Options::Mode::Solo, 137, 6, 4},       {Options::Mode::Solo, 68, {}, {}},
      {Options::Mode::Solo, 91, {}, {}},      {Options::Mode::Solo, 113, {}, {}},
      {Options::Mode::Team, 231, {}, {}},     {Options::Mode::Team, 83, {}, {}},
      {Options::Mode::Survival, 247, {}, {}}, {Options::Mode::Survival, 99, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    Options o;
    o.headless = true;
    o.mode = c.mode;
    o.seed = c.seed;
    o.player = c.player;
    o.enemy = c.enemy;
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadlessMatch(o, out, err), 0) << err.str();
    EXPECT_EQ(out.str().find("past a wall"), std::string::npos) << out.str();
  }
  Log::SetEcho(true);
}

}  // namespace
}  // namespace sl
