/*
 * Gathers timing samples by part and, once at least a second has passed, turns them into one line
 * of text and starts over.
 */
#include "platform/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace sl {

std::string FrameStats::Figure(const char* name, std::vector<double> samples) {
  std::string line = std::string(name) + " ";
  if (samples.empty()) return line + "-";
  std::sort(samples.begin(), samples.end());
  // For an even count this is the upper of the middle two: 10, 20, 30, 40 gives 30.
  const double median = samples[samples.size() / 2];
  return line + std::to_string(std::lround(median)) + "/" +
         std::to_string(std::lround(samples.back())) + " us";
}

std::string FrameStats::Line(Clock::time_point now) {
  // The first call just starts the clock and returns an empty line, since no time has passed yet.
  if (since_ == Clock::time_point{}) since_ = now;
  const double seconds = std::chrono::duration<double>(now - since_).count();
  if (seconds < 1) return {};
  static constexpr const char* kNames[kParts] = {"tick", "record", "paint", "present"};
  std::string line = "fps " + std::to_string(std::lround(shown_ / seconds)) + " | median/worst:";
  for (int p = 0; p < kParts; ++p) {
    line += std::string(p ? ", " : " ") + Figure(kNames[p], std::move(samples_[p]));
    // A moved-from vector has unspecified contents, so it is cleared before new samples go in.
    samples_[p].clear();
  }
  shown_ = 0;
  since_ = now;
  return line;
}

}  // namespace sl
