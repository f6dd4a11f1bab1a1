// The balance report: one seed of every ordered pair plays to a table with a row per
// fighter, each cell a rate and each row ending with its overall rate and interval, then the
// player's side's share and the special opponents' rows; the progress line counts every
// match, and the picture is written when asked.
#include "app/balance_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "app/options.h"
#include "platform/headless/png_file.h"
#include "platform/log.h"
#include "progress/roster.h"

namespace sl {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(BalanceRunnerTest, OneSeedOfEveryPairMakesTheWholeTable) {
  Log::SetEcho(false);
  const std::string picture = (std::filesystem::temp_directory_path() /
                               ("strikeline-balance-" + std::to_string(getpid()) + ".png"))
                                  .string();
  Options o;
  o.balance = true;
  o.seeds = 1;
  o.seedBase = 4242;
  o.pictureFile = picture;
  std::ostringstream out, err;
  ASSERT_EQ(RunBalanceReport(o, out, err), 0) << err.str();
  // Opponents only are left out of the table; they meet each fighter once per seed.
  const int n = PlayerPickCount(), specials = kRosterFighterCount - n;
  const int matches = n * (n - 1) + specials * n;
  const std::string done =
      "balance: " + std::to_string(matches) + "/" + std::to_string(matches) + " matches";
  EXPECT_NE(err.str().find(done), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("1 seeds from 4242, every stage, level normal"), std::string::npos)
      << out.str();
  std::istringstream table(out.str());
  int rows = 0, specialRows = 0, wins = 0, undecided = -1, sideWins = -1, sideDecided = -1;
  bool inSpecials = false;
  for (std::string line; std::getline(table, line);) {
    const std::vector<std::string> w = Words(line);
    if (w.size() == 4 && w[0] == "undecided:") undecided = std::stoi(w[1]);
    if (w.size() >= 4 && w[0] == "player's" && w[1] == "side:") {
      sideWins = std::stoi(w[2]);
      sideDecided = std::stoi(w[4]);
    }
    if (line.starts_with("special opponents")) inSpecials = true;
    // A name, a cell per fighter, the overall rate and its interval.
    if (w.size() != static_cast<std::size_t>(n) + 3 || w[n + 1].back() != '%' || w[n + 2][0] != '[')
      continue;
    const float overall = std::stof(w[n + 1]);
    EXPECT_GE(overall, 0);
    EXPECT_LE(overall, 100);
    float low = -1, high = -1;
    ASSERT_EQ(std::sscanf(w[n + 2].c_str(), "[%f-%f]", &low, &high), 2) << line;
    EXPECT_LE(low, overall);
    EXPECT_GE(high, overall);
    int dashes = 0;
    for (int i = 1; i <= n; ++i) dashes += w[i] == "-";
    if (inSpecials) {
      ++specialRows;
      EXPECT_EQ(dashes, 0) << line;
      continue;
    }
    ++rows;
    for (const RosterEntry& e : kRoster)
      if (e.opponentOnly) {
        EXPECT_NE(w[0], e.name) << "an opponent only has no row";
      }
    EXPECT_EQ(dashes, 1) << line;                                  // no fighter meets itself
    wins += static_cast<int>(overall * 2 * (n - 1) / 100 + 0.5f);  // of 2 (n - 1) matches
  }
  EXPECT_EQ(rows, n) << out.str();
  EXPECT_EQ(specialRows, specials) << out.str();
  // Every decided match of the table is one fighter's win, and one side's.
  ASSERT_GE(undecided, 0) << out.str();
  EXPECT_EQ(wins, sideDecided) << out.str();
  EXPECT_GE(sideWins, 0);
  EXPECT_LE(sideWins, sideDecided);
  SoftwareCanvas shot(1, 1);
  std::string error;
  ASSERT_TRUE(ReadPng(picture, shot, error)) << error;
  EXPECT_GT(shot.width(), 800);
  std::filesystem::remove(picture);
}

}  // namespace
}  // namespace sl
