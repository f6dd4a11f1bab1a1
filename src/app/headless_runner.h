// The headless match runner: plays one battle with the AI on every fighter, as fast as
// the machine allows, in a temporary data folder, and prints a summary. Also records a
// match to a replay file and checks a replay against its record.
#pragma once
#include <iosfwd>

namespace sl {
struct Options;
// Exit status: 0 success, 1 a replay that differs from its record, 2 bad arguments or data.
int RunHeadlessMatch(const Options& options, std::ostream& out, std::ostream& err);
}  // namespace sl
