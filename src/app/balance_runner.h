// The balance report: every ordered pair of roster fighters plays solo matches with the AI on
// both sides, over a number of seeds and every stage in turn, headless at full speed; prints
// each fighter's win rate against each opponent and overall.
#pragma once
#include <iosfwd>

namespace sl {
struct Options;
// Exit status: 0 done, 2 bad data. Progress goes to err, the table to out.
int RunBalanceReport(const Options& options, std::ostream& out, std::ostream& err);
}  // namespace sl
