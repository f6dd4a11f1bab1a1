// The balance report's arithmetic: no two matches of a report share a seed, the seeds of
// a report stay inside its block, and the intervals are Wilson's.
#include "app/balance_stats.h"

#include <gtest/gtest.h>

#include <set>

namespace sl {
namespace {

TEST(BalanceStatsTest, EveryMatchOfAReportHasASeedOfItsOwnInsideItsBlock) {
  constexpr int kSeeds = 4, kWidth = 13;
  constexpr std::uint64_t kBase = 700000;
  std::set<std::uint64_t> seen;
  int matches = 0;
  for (int section = 0; section < 2; ++section)
    for (int s = 0; s < kSeeds; ++s)
      for (int a = 0; a < kWidth; ++a)
        for (int b = 0; b < kWidth; ++b) {
          const std::uint64_t seed = BalanceSeed(kBase, section, kSeeds, s, a, b, kWidth);
          EXPECT_GE(seed, kBase);
          EXPECT_LT(seed, kBase + 2 * kSeeds * kWidth * kWidth);
          seen.insert(seed);
          ++matches;
        }
  EXPECT_EQ(static_cast<int>(seen.size()), matches);
  // Pairs (1, 11) and (2, 1) once met on one seed.
  EXPECT_NE(BalanceSeed(0, 0, 20, 0, 1, 11, kWidth), BalanceSeed(0, 0, 20, 0, 2, 1, kWidth));
}

TEST(BalanceStatsTest, WilsonIntervals) {
  const struct {
    int wins, played;
    double low, high;
  } cases[] = {
      {50, 100, 0.4038, 0.5962},    {0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0},
      {1560, 3120, 0.4825, 0.5175}, {0, 0, 0.0, 1.0},
  };
  for (const auto& c : cases) {
    const RateInterval r = WilsonInterval(c.wins, c.played);
    EXPECT_NEAR(r.low, c.low, 5e-4) << c.wins << "/" << c.played;
    EXPECT_NEAR(r.high, c.high, 5e-4) << c.wins << "/" << c.played;
  }
}

}  // namespace
}  // namespace sl
