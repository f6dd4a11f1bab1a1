#include "platform/triangulate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace sl {
namespace {

float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    a += p[j].x * p[i].y - p[i].x * p[j].y;
  return std::fabs(a) / 2;
}

TEST(Triangulate, TrianglesCoverThePolygonExactlyForEitherWindingAndConcaveShapes) {
  const std::vector<std::vector<Vec2>> shapes = {
      {{0, 0}, {4, 0}, {4, 3}, {0, 3}},                  // box
      {{0, 3}, {4, 3}, {4, 0}, {0, 0}},                  // clockwise box
      {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}},          // notched (concave)
      {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}},          // a flat corner
      {{0, 0}, {6, 0}, {6, 1}, {1, 1}, {1, 5}, {0, 5}},  // an L
  };
  for (const auto& s : shapes) {
    const auto tris = Triangulate(s);
    EXPECT_EQ(tris.size(), s.size() - 2);
    float sum = 0;
    // Triangle areas are added unsigned, so an overlap or a spill outside raises the sum. The
    // notched shape has area 10, while a plain fan from its first corner would give 8 + 2 + 4 =
    // 14.
    for (const auto& t : tris) sum += Area({s[t[0]], s[t[1]], s[t[2]]});
    EXPECT_NEAR(sum, Area(s), 1e-4f);
  }
  EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}, {2, 2}}).empty()) << "all on a line";
}

// Four corners (every line's band) take a shorter way through the same steps: the very triangles
// of the general clipping (which TriangulateSurely runs) for every quadrilateral on a small grid,
// flat, doubled, crossed and reflex corners and both windings among them, and for random ones.
TEST(Triangulate, FourCornersCutAsTheGeneralClippingCutsThem) {
  std::vector<Triangle> general;
  std::vector<int> scratch;
  auto check = [&](const std::vector<Vec2>& q) {
    TriangulateSurely(q, general, scratch);
    return Triangulate(q) == general;
  };
  int differ = 0, quads = 0;
  std::vector<Vec2> q(4);
  for (int code = 0; code < 1 << 16; ++code) {
    for (int i = 0; i < 4; ++i)
      q[i] = {static_cast<float>((code >> (4 * i)) & 3) - 1,
              static_cast<float>((code >> (4 * i + 2)) & 3) - 1};
    differ += !check(q);
    ++quads;
  }
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-100, 100);
  for (int k = 0; k < 20000; ++k) {
    for (Vec2& v : q) v = {u(rng), u(rng)};
    if (k % 2) q[2] = q[1] + (q[1] - q[0]) * 0.5f + Vec2{u(rng) * 1e-6f, 0};  // all but flat
    differ += !check(q);
    ++quads;
  }
  EXPECT_EQ(differ, 0) << "of " << quads << " quadrilaterals";
}

}  // namespace
}  // namespace sl
