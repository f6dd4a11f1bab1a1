// Kept triangles are the ones triangulating anew gives, shape for shape: for outlines moved,
// turned, scaled and mirrored frame after frame, for outlines with corners all but on a line
// (whose images may really cut otherwise), and for a different outline drawn in a kept one's
// place; and a long run with ever new shapes keeps the cache within its bound.
#include "platform/triangle_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace sl {
namespace {

std::vector<int> Flat(const std::vector<Triangle>& triangles) {
  std::vector<int> out;
  for (const Triangle& t : triangles) out.insert(out.end(), t.begin(), t.end());
  return out;
}

struct Affine {
  float turn, sx, sy, tx, ty;  // turned by turn radians after scaling, then moved
  std::vector<Vec2> Of(const std::vector<Vec2>& p) const {
    const float c = std::cos(turn), s = std::sin(turn);
    std::vector<Vec2> out;
    for (Vec2 v : p) {
      const Vec2 scaled{v.x * sx, v.y * sy};
      out.push_back({tx + scaled.x * c - scaled.y * s, ty + scaled.x * s + scaled.y * c});
    }
    return out;
  }
};

std::vector<Vec2> Ellipse(float rx, float ry, int corners) {
  std::vector<Vec2> out;
  for (int k = 0; k < corners; ++k) {
    const float a = 6.2831853f * k / corners;
    out.push_back({rx * std::cos(a), ry * std::sin(a)});
  }
  return out;
}

TEST(TriangleCache, MovedOutlinesKeepTheirTrianglesAndEveryShapeCutsAsAnew) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    bool kept;  // reused once moved
  };
  std::vector<Vec2> capsule;  // as a figure's limb: two half circles joined by straight sides
  for (int k = 0; k <= 8; ++k)
    capsule.push_back(
        {0.1f * std::cos(3.14159265f * k / 8), 0.3f + 0.1f * std::sin(3.14159265f * k / 8)});
  for (int k = 0; k <= 8; ++k)
    capsule.push_back(
        {-0.1f * std::cos(3.14159265f * k / 8), -0.3f - 0.1f * std::sin(3.14159265f * k / 8)});
  std::vector<Vec2> round = capsule;  // as wide as it is long: the sides' corners twice over
  for (Vec2& v : round) v.y = v.y > 0 ? v.y - 0.3f : v.y + 0.3f;
  const Case cases[] = {
      {"ellipse", Ellipse(0.4f, 0.25f, 20), true},
      {"capsule", capsule, true},
      {"clockwise ellipse",
       [] {
         auto e = Ellipse(0.3f, 0.2f, 28);
         return std::vector<Vec2>(e.rbegin(), e.rend());
       }(),
       true},
      {"chevron (concave)", {{-1, 0}, {0, 1}, {1, 0}, {1, -0.45f}, {0, 0.55f}, {-1, -0.45f}}, true},
      {"an L", {{0, 0}, {6, 0}, {6, 1}, {1, 1}, {1, 5}, {0, 5}}, true},
      {"a flat run of corners", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {0, 2}}, false},
      {"corners twice over", round, false},
  };
  const Affine moves[] = {
      {0, 60, 60, 640, 360},     {0.3f, 60, 60, 700, 340},      {1.9f, 55, 61, 120, 500},
      {-2.5f, 200, 30, 900, 80}, {0.001f, 60, 60, 640, 360},    {3.0f, 4, 4, 10, 10},
      {0.7f, -60, 60, 640, 360},  // facing the other way
      {0.7f, 60, 60, 1200, 700}, {0.2f, 0.5f, 0.5f, 1279, 719},
  };
  for (const Case& c : cases) {
    TriangleCache cache;
    for (int round = 0; round < 3; ++round)
      for (const Affine& m : moves) {
        const std::vector<Vec2> shape = m.Of(c.outline);
        cache.BeginFrame();
        ASSERT_EQ(cache.Of(shape), Flat(Triangulate(shape))) << c.name << " turned " << m.turn;
      }
    const TriangleCache::Counts& n = cache.counts();
    EXPECT_EQ(n.same + n.moved + n.cut, 3 * std::size(moves)) << c.name;
    if (c.kept)
      EXPECT_GT(n.moved, std::size(moves)) << c.name << ": moved outlines are cut anew";
    else
      EXPECT_EQ(n.moved, 0u) << c.name << ": kept triangles for an outline with flat corners";
  }
}

// Outlines with one corner within a hair of the line through two others: turned, scaled and
// moved, some of them really cut into other triangles (so a cache that took the kept ones
// on trust would be caught), and the cache must give the new ones every time.
TEST(TriangleCache, OutlinesOnTheEdgeOfCuttingOtherwiseAreCutAnew) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(0, 1);
  TriangleCache cache;
  int cutOtherwise = 0;
  for (int s = 0; s < 1500; ++s) {
    const int n = 6 + static_cast<int>(rng() % 10);
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * (i + 0.5f * u(rng)) / n, r = 20 + 80 * u(rng);
      p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const int i = static_cast<int>(rng() % n), j = (i + 2 + static_cast<int>(rng() % (n - 3))) % n;
    const float t = 0.3f + 0.4f * u(rng), e = s % 2 ? 3e-3f : 1e-5f;
    p[(i + 1) % n] = {p[i].x + (p[j].x - p[i].x) * t + e * (u(rng) - 0.5f),
                      p[i].y + (p[j].y - p[i].y) * t + e * (u(rng) - 0.5f)};
    const std::vector<int> first = Flat(Triangulate(p));
    cache.BeginFrame();
    ASSERT_EQ(cache.Of(p), first);
    for (int f = 0; f < 6; ++f) {
      const float scale = 0.5f + 2 * u(rng);
      const Affine m{6.28f * u(rng), scale, scale, 5000 + 5000 * u(rng), 3000 * u(rng)};
      const std::vector<Vec2> q = m.Of(p);
      const std::vector<int> anew = Flat(Triangulate(q));
      cutOtherwise += anew != first;
      cache.BeginFrame();
      ASSERT_EQ(cache.Of(q), anew) << "outline " << s << ", move " << f;
    }
  }
  EXPECT_GT(cutOtherwise, 50) << "no outline here tests the proof";
  EXPECT_GT(cache.counts().moved, 1000u);
}

TEST(TriangleCache, HowSurelyATriangulationWasDecided) {
  std::vector<Triangle> out;
  std::vector<int> scratch;
  const std::vector<Vec2> box{{0, 0}, {4, 0}, {4, 3}, {2, 3}, {0, 3}};  // a flat corner
  EXPECT_EQ(TriangulateSurely(box, out, scratch), 0) << "flat corners are dropped by a threshold";
  const std::vector<Vec2> hexagon = Ellipse(10, 10, 6);
  EXPECT_GT(TriangulateSurely(hexagon, out, scratch), 1);
  EXPECT_EQ(Flat(out), Flat(Triangulate(hexagon)));
  // A corner 1e-5 off the line of its neighbours 100 apart: closer than float rounding.
  const std::vector<Vec2> hair{{0, 0}, {50, 1e-5f}, {100, 0}, {100, 50}, {50, 80}, {0, 50}};
  EXPECT_EQ(TriangulateSurely(hair, out, scratch), 0);
  EXPECT_EQ(Flat(out), Flat(Triangulate(hair)));
  EXPECT_EQ(TriangulateSurely({{0, 0}, {1, 1}, {2, 2}}, out, scratch), 0);
  EXPECT_TRUE(out.empty());
}

// Ever new shapes, many a frame, in ever new counts of corners: the cache stays within its
// bound, and forgets shapes no longer drawn.
TEST(TriangleCache, ALongRunKeepsItBounded) {
  std::mt19937 rng(11);
  TriangleCache cache;
  std::size_t most = 0;
  for (int frame = 0; frame < 1000; ++frame) {
    cache.BeginFrame();
    const int shapes = frame % 100 == 0 ? 2000 : static_cast<int>(rng() % 120);
    for (int s = 0; s < shapes; ++s) {
      const bool huge = s == 0 && frame % 50 == 0;  // more corners than are kept
      const int corners = huge ? 300 : 3 + static_cast<int>(rng() % 40);
      const float r = 5.0f + static_cast<float>(rng() % 100);
      std::vector<Vec2> shape = Ellipse(r, r * 0.7f, corners);
      for (Vec2& v : shape) v = v + Vec2{static_cast<float>(rng() % 1280), 300};
      ASSERT_EQ(cache.Of(shape), Flat(Triangulate(shape)));
    }
    most = std::max(most, cache.size());
  }
  EXPECT_LE(most, TriangleCache::kMaxShapes);
  EXPECT_GT(most, 100u);
  for (std::uint64_t k = 0; k <= TriangleCache::kKeepFrames; ++k) cache.BeginFrame();
  EXPECT_EQ(cache.size(), 0u) << "shapes no longer drawn are kept";
}

}  // namespace
}  // namespace sl
