/*
 * Checks that a seed fixes the sequence of draws, that draws keep to their ranges and that integer
 * draws spread evenly.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    float va = a.Value();
    EXPECT_EQ(va, b.Value());
    differs |= va != c.Value();
    EXPECT_GE(va, 0.0f);
    EXPECT_LE(va, 1.0f);
    int r = a.Range(1, 4);
    // Keeps b in step with a, since each loop compares their next values.
    b.Range(1, 4);
    EXPECT_GE(r, 1);
    EXPECT_LT(r, 4);
  }
  EXPECT_TRUE(differs);
  // Only a makes this draw, so the equal states below also show that an empty range leaves the
  // state alone.
  EXPECT_EQ(a.Range(5, 5), 5);  // empty range
  EXPECT_EQ(a.State(), b.State());
}

TEST(RandomTest, IntegerDrawsCoverTheirRangeEvenly) {
  Random r(7);
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) ++counts[r.Range(0, 3)];
  // The standard deviation is about 82, so 400 leaves ample room.
  for (int c : counts) EXPECT_NEAR(c, 10000, 400);
}

}  // namespace
}  // namespace sl
