// The match named on the command line: indexes outside the roster or the stages are refused
// with exit status 2 and a line naming the option, in the window as headless; stage 0 is a
// random stage.
#include "app/match_picks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "app/options.h"
#include "platform/temp_dir.h"

namespace sl {
namespace {

struct Ran {
  int status;
  std::string out;
};

Ran RunBinary(const std::string& args) {
  testing::TempDir dir;
  // No display: a window that opened anyway would fall back to a short headless match.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " +
                              std::string(STRIKELINE_BINARY) + " --data-dir " + (dir / "data") +
                              " " + args + " >" + (dir / "out.txt") + " 2>&1";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testing::ReadFile(dir / "out.txt")};
}

TEST(MatchPicksTest, IndexesOutsideTheBattleAreRefusedNamingTheOption) {
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"--player 8", "--player: 8 is not a fighter (the roster has 8, 0 to 7)"},
      {"--enemy 40", "--enemy: 40 is not a fighter"},
      {"--team 0,1,2,8", "--team: 8 is not a fighter"},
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

}  // namespace
}  // namespace sl
