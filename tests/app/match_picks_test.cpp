// The match named on the command line: indexes outside the roster or the stages are refused
// with exit status 2 and a line naming the option, in the window as headless; stage 0 is a
// random stage.
#include "app/match_picks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app/options.h"
#include "progress/roster.h"
#include "support/temp_folder.h"

namespace sl {
namespace {

struct Ran {
  int status;
  std::string out;
};

Ran RunBinary(const std::string& args) {
  test::TempFolder dir;
  // No display: a window that opened anyway would fall back to a short headless match.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " +
                              std::string(STRIKELINE_BINARY) + " --data-dir " + (dir / "data") +
                              " " + args + " >" + (dir / "out.txt") + " 2>&1";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadFile(dir / "out.txt")};
}

TEST(MatchPicksTest, IndexesOutsideTheBattleAreRefusedNamingTheOption) {
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"--player 16", "--player: 16 is not a fighter (the roster has 16, 0 to 15)"},
      {"--enemy 40", "--enemy: 40 is not a fighter"},
      {"--team 0,1,2,16", "--team: 16 is not a fighter"},
      // Opponents only never stand on the player's side.
      {"--player 13",
       "--player: 13 (Warden) is an opponent only; it cannot be the player's "
       "fighter or a team mate"},
      {"--mode survival --player 15", "--player: 15 (Cogwright) is an opponent only"},
      {"--team 14,1,2,3", "--team: 14 (Umbra) is an opponent only"},
      {"--team 0,13,2,3", "--team: 13 (Warden) is an opponent only"},
      {"--stage 5", "--stage: 5 is not a stage (1 to 4, or 0 for a random one)"},
  };
  for (const Case& c : cases)
    for (const char* where : {"--headless", ""}) {
      SCOPED_TRACE(std::string(c.args) + " " + where);
      const Ran r = RunBinary(std::string(c.args) + " " + where + " --max-seconds 1");
      EXPECT_EQ(r.status, 2) << r.out;
      EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

// Opponents only stand against the player: as the opponent, or in the team's second half.
TEST(MatchPicksTest, OpponentsOnlyAreTakenAsOpponents) {
  for (const char* args :
       {"--player 2 --enemy 13", "--mode training --player 0 --enemy 15", "--team 0,1,14,15"}) {
    SCOPED_TRACE(args);
    const Ran r = RunBinary(std::string("--headless --seed 3 --max-seconds 1 ") + args);
    EXPECT_EQ(r.status, 0) << r.out;
  }
}

TEST(MatchPicksTest, StageZeroIsARandomStageAndTheLastOneIsThere) {
  for (const char* stage : {"0", "4"}) {
    SCOPED_TRACE(stage);
    const Ran r = RunBinary(std::string("--headless --seed 3 --max-seconds 1 --stage ") + stage);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(std::string("stage: ") + stage), std::string::npos) << r.out;
  }
}

TEST(MatchPicksTest, PicksLeftOpenComeFromTheSeedWithinTheBattle) {
  Options o;
  o.mode = Options::Mode::Team;
  const BattleShape shape{3, 2};
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    const MatchPicks p = PicksFrom(o, seed, shape);
    EXPECT_EQ(p.mode, "team");
    ASSERT_EQ(p.team.size(), 4u);
    for (int pick : p.team) EXPECT_TRUE(pick >= 0 && pick < 3) << pick;
    EXPECT_TRUE(p.stage >= 1 && p.stage <= 2) << p.stage;
    EXPECT_EQ(PicksFrom(o, seed, shape), p) << "the same seed, the same picks";
  }
}

// A seed draws the player's side from the fighters a player may choose, the opponents from
// the whole roster.
TEST(MatchPicksTest, SeedDrawsKeepOpponentsOnlyOffThePlayersSide) {
  const BattleShape shape{kRosterFighterCount, 4};
  std::set<int> opponents;
  for (Options::Mode mode : {Options::Mode::Solo, Options::Mode::Team}) {
    Options o;
    o.mode = mode;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
      const MatchPicks p = PicksFrom(o, seed, shape);
      EXPECT_FALSE(IsOpponentOnly(p.player)) << seed;
      opponents.insert(p.enemy);
      for (std::size_t i = 0; i < p.team.size(); ++i) {
        if (i < 2) {
          EXPECT_FALSE(IsOpponentOnly(p.team[i])) << seed;
        } else {
          opponents.insert(p.team[i]);
        }
      }
    }
  }
  for (int i = 0; i < kRosterFighterCount; ++i) EXPECT_EQ(opponents.count(i), 1u) << i;
}

}  // namespace
}  // namespace sl
