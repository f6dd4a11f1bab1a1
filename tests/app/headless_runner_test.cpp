// The headless runner: a match plays to its result, a record replays bit for bit, and a
// replay that does not match its record is caught at the first differing check.
#include "app/headless_runner.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "app/options.h"
#include "app/replay_file.h"
#include "platform/log.h"
#include "support/temp_folder.h"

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
  static const test::TempFolder folder;
  return folder / name;
}

TEST(HeadlessRunnerTest, SoloMatchPlaysToAVerdict) {
  RunResult r = RunGame(Match(3));
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("mode: solo"), std::string::npos) << r.out;
  EXPECT_TRUE(r.out.find("result: You Win") != std::string::npos ||
              r.out.find("result: You Loose") != std::string::npos)
      << r.out;
}

// Asked for, the ticks' times follow the summary; otherwise the summary is as it always was.
TEST(HeadlessRunnerTest, TickTimesFollowTheSummaryOnlyWhenAsked) {
  Options o = Match(3);
  o.maxSeconds = 2;
  const RunResult plain = RunGame(o);
  o.stats = true;
  const RunResult timed = RunGame(o);
  EXPECT_EQ(plain.out.find("tick times"), std::string::npos) << plain.out;
  const std::size_t at = timed.out.find("tick times: median/worst ");
  ASSERT_NE(at, std::string::npos) << timed.out;
  EXPECT_EQ(timed.out.substr(0, at), plain.out) << "the summary itself is unchanged";
  EXPECT_NE(timed.out.find(" us over 120 ticks\n", at), std::string::npos) << timed.out;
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

// Bad data is refused with status 2, never played: a failure must not read as a match.
TEST(HeadlessRunnerTest, UnreadableReplayIsRefused) {
  const struct {
    const char* name;
    const char* text;
    const char* fragment;
  } cases[] = {
      {"unknown version", "strikeline-replay 9\nend\n", "replay version 9 is not known"},
      {"header and end only", "strikeline-replay 1\nend\n", "no state checks"},
      {"fighter off the roster",
       "strikeline-replay 1\nseed 3\nmode solo\nplayer 40\nenemy 1\nstage 1\nticks 120\n"
       "hash 60 1\nend\n",
       "player 40 is not a roster index"},
      {"stage off the list",
       "strikeline-replay 1\nseed 3\nmode solo\nplayer 4\nenemy 1\nstage 9\nticks 120\n"
       "hash 60 1\nend\n",
       "stage 9 is not one of the 4 stages"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = TempFile("bad.replay");
    std::ofstream(path) << c.text;
    Options o;
    o.replayFile = path;
    RunResult r = RunGame(o);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find(c.fragment), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("replay matches"), std::string::npos) << r.out;
    std::filesystem::remove(path);
  }
}

// The run's own data folder goes when the run is interrupted, and folders left by runs that
// were killed outright go at the next start; other folders stay.
TEST(HeadlessRunnerTest, TemporaryDataFoldersAreRemovedOnInterruptAndSweptLater) {
  namespace fs = std::filesystem;
  fs::path temp = TempFile("tmp");
  fs::create_directories(temp);
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  auto folder = [&](const std::string& name, std::optional<pid_t> owner) {
    fs::create_directories(temp / name);
    if (owner) std::ofstream(temp / name / "owner") << *owner << "\n";
  };
  folder("strikeline-run-killed", gone);
  folder("strikeline-run-alive", getpid());
  folder("strikeline-run-nameless", std::nullopt);
  folder("strikeline-other", gone);

  pid_t game = fork();
  if (game == 0) {
    setenv("TMPDIR", temp.c_str(), 1);
    execl(STRIKELINE_BINARY, STRIKELINE_BINARY, "--headless", "--mode", "training", "--seed", "2",
          "--max-seconds", "3000", static_cast<char*>(nullptr));
    _exit(127);
  }
  auto runFolders = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(temp)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  // Its own folder appears once the stale one is swept.
  fs::path own;
  for (int i = 0; i < 600 && own.empty(); ++i) {
    for (const std::string& name : runFolders())
      if (name.starts_with("strikeline-run-") && fs::exists(temp / name / "owner")) {
        std::ifstream in(temp / name / "owner");
        pid_t pid = 0;
        if (in >> pid && pid == game) own = temp / name;
      }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_FALSE(own.empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  kill(game, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  std::vector<std::string> expected = {"strikeline-other", "strikeline-run-alive",
                                       "strikeline-run-nameless"};
  EXPECT_EQ(runFolders(), expected);
  fs::remove_all(temp);
}

}  // namespace
}  // namespace sl
