// The balance report's arithmetic: each match's own seed, and the 95 % interval of a rate.
#pragma once
#include <cstdint>

namespace sl {

// A match's seed in the report: section 0 is the table of fighters, section 1 the special
// opponents; row and column count fighters from 0 and stay below width. Different matches
// of one report never share a seed, and a report of N seeds from base B uses the seeds
// B to B + 2 N width² - 1 and no other.
std::uint64_t BalanceSeed(std::uint64_t base, int section, int seeds, int seed, int row, int column,
                          int width);

struct RateInterval {
  double low = 0, high = 1;  // fractions
};
// Wilson's score interval at 95 % for wins out of played; all of 0 to 1 when none was played.
RateInterval WilsonInterval(int wins, int played);

}  // namespace sl
