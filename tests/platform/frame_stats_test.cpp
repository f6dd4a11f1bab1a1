// The frame's costs said once a second: the median and the worst of each part's samples, the
// frames shown per second, nothing before a second has passed, and each line starts afresh.
#include "platform/frame_stats.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(FrameStats, OnceASecondTheMedianAndWorstOfEachPart) {
  FrameStats stats;
  const auto t0 = FrameStats::Clock::now();
  EXPECT_EQ(stats.Line(t0), "");
  for (double us : {9.0, 3.0, 5.0, 40.0, 4.0}) stats.Add(FrameStats::Tick, us);
  stats.Add(FrameStats::Record, 180);
  stats.Add(FrameStats::Paint, 700.4);
  for (int i = 0; i < 30; ++i) stats.FrameShown();
  EXPECT_EQ(stats.Line(t0 + std::chrono::milliseconds(999)), "") << "not yet a second";
  EXPECT_EQ(stats.Line(t0 + std::chrono::milliseconds(1500)),
            "fps 20 | median/worst: tick 5/40 us, record 180/180 us, paint 700/700 us, present -");
  stats.Add(FrameStats::Present, 12);
  EXPECT_EQ(stats.Line(t0 + std::chrono::milliseconds(2500)),
            "fps 0 | median/worst: tick -, record -, paint -, present 12/12 us");
}

}  // namespace
}  // namespace sl
