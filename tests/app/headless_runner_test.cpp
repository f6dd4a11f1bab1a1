// The headless runner: a match plays to its result, a record replays bit for bit, and a
// replay that does not match its record is caught at the first differing check.
#include "app/headless_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/options.h"
#include "app/replay_file.h"
#include "platform/log.h"

namespace sl {
namespace {

struct RunResult {
  int status;
  std::string out;
};

RunResult RunGame(Options o) {
  Log::SetEcho(false);
  std::ostringstream out, err;
  int status = RunHeadlessMatch(o, out, err);
  return {status, out.str() + err.str()};
}

Options Match(std::uint64_t seed, Options::Mode mode = Options::Mode::Solo) {
  Options o;
  o.headless = true;
  o.seed = seed;
  o.mode = mode;
  o.maxSeconds = 120;
  return o;
}

std::string TempFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("strikeline-test-" + std::to_string(getpid()) + "-" + name))
      .string();
}

TEST(HeadlessRunnerTest, SoloMatchPlaysToAVerdict) {
  RunResult r = RunGame(Match(3));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("mode: solo"), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.find("result: You Win") != std::string::npos ||
              r.out.find("result: You Loose") != std::string::npos)
      << r.out;
}

// Seed 249's lead falls early: its partner, handed to the player's controls by the switch, must
// be handed to the AI in turn, or it stands idle and the match never ends.
TEST(HeadlessRunnerTest, TeamMatchPlaysOnAfterTheLeadFalls) {
  RunResult r = RunGame(Match(249, Options::Mode::Team));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(r.out.find("result: You Win") != std::string::npos ||
              r.out.find("result: You Loose") != std::string::npos)
      << r.out;
}

// Every survival run ends: each next opponent, wherever it appears, is found. (Seeds 5 and 15
// once placed one beyond the fighters' sight on the widest stage, and both sides charged for
// good.)
TEST(HeadlessRunnerTest, EverySurvivalRunIsDecided) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Options o = Match(seed, Options::Mode::Survival);
    o.maxSeconds = 400;
    RunResult r = RunGame(o);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("result: You Loose"), std::string::npos) << r.out;
  }
}

// Each case records a match, edits its replay file, and says what replaying it must give.
TEST(HeadlessRunnerTest, ReplayCases) {
  struct Case {
    const char* description;
    std::function<void(ReplayFile&)> edit;
    int status;
    const char* fragment;
  };
  const Case cases[] = {
      {"an untouched record replays exactly", [](ReplayFile&) {}, 0, "replay matches its record"},
      {"a pause key the record never had changes the match (fails on purpose)",
       [](ReplayFile& r) {
         r.input.events.push_back({200, InputEvent::KeyDown("Escape")});
         r.input.events.push_back({201, InputEvent::KeyUp("Escape")});
       },
       1, "replay differs from its record at tick 240"},
      {"a damaged hash is caught at its tick", [](ReplayFile& r) { r.hashes.at(2).hash ^= 1; }, 1,
       "replay differs from its record at tick 180"},
      {"another seed gives another match", [](ReplayFile& r) { r.seed += 1; }, 1,
       "replay differs from its record at tick"},
  };
  std::string recordPath = TempFile("record.replay");
  Options rec = Match(11, Options::Mode::Team);
  rec.recordFile = recordPath;
  RunResult recorded = RunGame(rec);
  ASSERT_EQ(recorded.status, 0) << recorded.out;
  ReplayFile original;
  std::string error;
  ASSERT_TRUE(LoadReplayFile(recordPath, original, error)) << error;
  ASSERT_GE(original.hashes.size(), 4u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ReplayFile edited = original;
    c.edit(edited);
    std::string path = TempFile("edited.replay");
    ASSERT_TRUE(SaveReplayFile(path, edited, error)) << error;
    Options o;
    o.replayFile = path;
    RunResult r = RunGame(o);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
    std::filesystem::remove(path);
  }
  std::filesystem::remove(recordPath);
}

TEST(HeadlessRunnerTest, UnreadableReplayIsRefused) {
  std::string path = TempFile("bad.replay");
  std::ofstream(path) << "strikeline-replay 9\nend\n";
  Options o;
  o.replayFile = path;
  RunResult r = RunGame(o);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("replay version 9 is not known"), std::string::npos) << r.out;
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace sl
