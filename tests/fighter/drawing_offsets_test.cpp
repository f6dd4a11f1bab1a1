// Two fighters in one place are drawn apart, by drawing alone: the offsets that do it.
#include <gtest/gtest.h>

#include "fighter/figure_painter.h"

namespace sl::test {
namespace {

TEST(DrawingOffsetsTest, OnlyFiguresTooCloseAreMovedAndNeverFarFromTheirBodies) {
  struct Case {
    const char* name;
    std::vector<float> x;
    // Expected shift per figure, in the order of x, negative being left. At 0 and 0.2 with a gap
    // of 0.6, 0.4 is lacking, so -0.2 and 0.2 leave them exactly 0.6 apart.
    std::vector<float> dx;
  };
  // In the last case neighbours end only 0.3 apart: the limit on movement wins over the full gap.
  const Case cases[] = {
      {"far apart: untouched", {-3, 3}, {0, 0}},
      {"just apart: untouched", {0, 0.6f}, {0, 0}},
      {"close: each takes half of what is lacking", {0, 0.2f}, {-0.2f, 0.2f}},
      {"close, the other way round", {0.2f, 0}, {0.2f, -0.2f}},
      {"one spot: the later one goes right", {1, 1}, {-0.3f, 0.3f}},
      {"three on one spot: none moves beyond half the gap", {0, 0, 0}, {-0.3f, 0, 0.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FigureSlot> slots;
    // Order matters: for equal x the later slot goes right.
    for (float x : c.x) slots.push_back({x, false});
    const std::vector<float> dx = DrawingOffsets(slots, 0.6f);
    // A wrong size ends the test here, before the loop could index past c.dx.
    ASSERT_EQ(dx.size(), c.dx.size());
    for (std::size_t i = 0; i < dx.size(); ++i) EXPECT_NEAR(dx[i], c.dx[i], 1e-5f) << i;
  }
}

}  // namespace
}  // namespace sl::test
