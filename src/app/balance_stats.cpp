/*
 * Pure arithmetic for the report, with no state kept between calls.
 */
#include "app/balance_stats.h"

#include <algorithm>
#include <cmath>

namespace sl {

std::uint64_t BalanceSeed(std::uint64_t base, int section, int seeds, int seed, int row, int column,
                          int width) {
  const auto w = static_cast<std::uint64_t>(width);
  const auto block = static_cast<std::uint64_t>(section) * static_cast<std::uint64_t>(seeds) +
                     static_cast<std::uint64_t>(seed);
  // Works like digits in base width: section 1, seed 0, row 0, column 1 with 20 seeds and width 4
  // gives base + 321.
  return base + (block * w + static_cast<std::uint64_t>(row)) * w +
         static_cast<std::uint64_t>(column);
}

RateInterval WilsonInterval(int wins, int played) {
  if (played <= 0) return {};
  constexpr double z = 1.959964;
  const double n = played, p = static_cast<double>(wins) / n;
  // Stays useful at the extremes: 0 wins of 10 gives 0 to about 0.278, not a zero-width interval.
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace sl
