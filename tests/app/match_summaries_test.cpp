// Fixed matches that must not change: each listed mode and seed plays to the summary recorded
// at a reference commit, and its recorded replay still matches every state check. Engine work
// that should leave play alone is checked against these; tools/record-match-summaries.sh
// records them again when play changes on purpose.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/headless_runner.h"
#include "app/options.h"
#include "platform/log.h"

namespace sl {
namespace {

const std::string kDir = std::string(STRIKELINE_TEST_DIR) + "/app/data/matches/";

struct ListedMatch {
  std::string mode;
  std::uint64_t seed = 0;
  double seconds = 0;
  std::string name() const { return mode + "-" + std::to_string(seed); }
};
void PrintTo(const ListedMatch& m, std::ostream* os) { *os << m.name(); }

std::vector<ListedMatch> ReadList() {
  std::vector<ListedMatch> out;
  std::ifstream in(kDir + "list.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ListedMatch m;
    if (fields >> m.mode >> m.seed >> m.seconds) out.push_back(m);
  }
  return out;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Options::Mode ModeOf(const std::string& name) {
  if (name == "team") return Options::Mode::Team;
  if (name == "survival") return Options::Mode::Survival;
  if (name == "training") return Options::Mode::Training;
  return Options::Mode::Solo;
}

std::string Play(const ListedMatch& m, std::uint64_t seed, int& status) {
  Log::SetEcho(false);
  Options o;
  o.headless = true;
  o.mode = ModeOf(m.mode);
  o.seed = seed;
  o.maxSeconds = m.seconds;
  std::ostringstream out, err;
  status = RunHeadlessMatch(o, out, err);
  return out.str() + err.str();
}

class MatchSummaryTest : public testing::TestWithParam<ListedMatch> {};

TEST_P(MatchSummaryTest, PlaysAsRecorded) {
  const ListedMatch& m = GetParam();
  const std::string expected = ReadFile(kDir + m.name() + ".summary");
  ASSERT_FALSE(expected.empty()) << "no recorded summary for " << m.name();
  int status = -1;
  EXPECT_EQ(Play(m, m.seed, status), expected) << m.name();
  EXPECT_EQ(status, 0);

  Options replay;
  replay.replayFile = kDir + m.name() + ".replay";
  std::ostringstream out, err;
  EXPECT_EQ(RunHeadlessMatch(replay, out, err), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("replay matches its record"), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Listed, MatchSummaryTest, testing::ValuesIn(ReadList()),
                         [](const auto& info) {
                           std::string n = info.param.name();
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

// The comparison can fail: the first listed match with the next seed is another match.
TEST(MatchSummaryCanaryTest, AnotherSeedGivesAnotherSummary) {
  std::vector<ListedMatch> list = ReadList();
  ASSERT_FALSE(list.empty());
  const ListedMatch& m = list.back();
  int status = -1;
  EXPECT_NE(Play(m, m.seed + 1, status), ReadFile(kDir + m.name() + ".summary"));
}

}  // namespace
}  // namespace sl
