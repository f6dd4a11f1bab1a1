// The balance report: one seed of every ordered pair plays to a table with a row per
// fighter, each cell a rate and each row ending with its overall rate, while the progress
// line counts every match.
#include "app/balance_runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/options.h"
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
  Options o;
  o.balance = true;
  o.seeds = 1;
  std::ostringstream out, err;
  ASSERT_EQ(RunBalanceReport(o, out, err), 0) << err.str();
  // Opponents only are left out: the table holds the fighters a player can choose.
  const int n = PlayerPickCount(), matches = n * (n - 1);
  const std::string done =
      "balance: " + std::to_string(matches) + "/" + std::to_string(matches) + " matches";
  EXPECT_NE(err.str().find(done), std::string::npos) << err.str();
  std::istringstream table(out.str());
  int rows = 0, wins = 0, undecided = -1;
  for (std::string line; std::getline(table, line);) {
    const std::vector<std::string> w = Words(line);
    if (w.size() == 4 && w[0] == "undecided:") undecided = std::stoi(w[1]);
    if (w.size() != static_cast<std::size_t>(n) + 2 || w.back().back() != '%') continue;
    ++rows;
    for (const RosterEntry& e : kRoster)
      if (e.opponentOnly) {
        EXPECT_NE(w[0], e.name) << "an opponent only has no row";
      }
    int dashes = 0;
    for (int i = 1; i <= n; ++i) dashes += w[i] == "-";
    EXPECT_EQ(dashes, 1) << line;  // no fighter meets itself
    const float overall = std::stof(w.back());
    EXPECT_GE(overall, 0);
    EXPECT_LE(overall, 100);
    wins += static_cast<int>(overall * 2 * (n - 1) / 100 + 0.5f);  // of 2 (n - 1) matches
  }
  EXPECT_EQ(rows, n) << out.str();
  // Every decided match is one fighter's win.
  ASSERT_GE(undecided, 0) << out.str();
  EXPECT_EQ(wins + undecided, matches) << out.str();
}

}  // namespace
}  // namespace sl
