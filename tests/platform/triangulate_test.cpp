/*
 * Checks that triangulation of simple polygons covers them exactly, comparing summed triangle
 * areas with the outline's own area, and that shapes without area give no triangles.
 */
#include "platform/triangulate.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace sl
