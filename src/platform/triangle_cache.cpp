#include "platform/triangle_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sl {

static_assert(sizeof(Vec2) == 2 * sizeof(float), "points compared as bytes");

void TriangleCache::BeginFrame() {
  ++frame_;
  std::fill(places_.begin(), places_.end(), 0);
  std::erase_if(shapes_,
                [&](const auto& kept) { return kept.second.drawn + kKeepFrames < frame_; });
}

const std::vector<int>& TriangleCache::Cut(const std::vector<Vec2>& points, std::vector<int>& into,
                                           double* margin) {
  if (margin)
    *margin = TriangulateSurely(points, triangles_, scratch_);
  else
    Triangulate(points, triangles_, scratch_);
  into.clear();
  for (const Triangle& t : triangles_) into.insert(into.end(), t.begin(), t.end());
  ++counts_.cut;
  return into;
}

const std::vector<int>& TriangleCache::Of(const std::vector<Vec2>& points) {
  const std::size_t n = points.size();
  if (!enabled_ || n < kMinCorners || n > kMaxCorners || places_[n] == 0xFFFF)
    return Cut(points, indices_, nullptr);
  const std::uint32_t key = static_cast<std::uint32_t>(n) << 16 | places_[n]++;
  auto it = shapes_.find(key);
  if (it != shapes_.end()) {
    Shape& kept = it->second;
    if (std::memcmp(points.data(), kept.points.data(), n * sizeof(Vec2)) == 0) {
      ++counts_.same;  // the same input gives the same output
      kept.drawn = frame_;
      return kept.indices;
    }
    if (SameTriangles(kept, points)) {
      ++counts_.moved;
      kept.drawn = frame_;
      return kept.indices;
    }
  } else if (shapes_.size() >= kMaxShapes) {
    return Cut(points, indices_, nullptr);
  }
  Shape& shape = it != shapes_.end() ? it->second : shapes_[key];
  shape.points = points;
  shape.counterClockwise = TwiceSignedArea(points) > 0;
  shape.drawn = frame_;
  return Cut(points, shape.indices, &shape.margin);
}

// The kept outline p and the new one q, corner for corner, are q = M p + t + e for an affine
// map (M, t) worked out from three corners and an error e of at most `off` a coordinate. In
// exact arithmetic M multiplies every cross product of p by det M > 0, so each turn test the
// clipping made on p, being at least margin from zero, is at least det M * margin from zero
// on M p + t. Moving the points by e changes a cross product of points within a box of side d
// by at most 8 off d + 8 off^2, and reckoning it in floats by less than 8 * 2^-24 d^2. When
// those together stay below det M * margin, every test on q comes out as it did on p and the
// clipping takes the same steps; the winding, chosen by the sign of the area, is compared in
// Triangulate's own float steps.
bool TriangleCache::SameTriangles(const Shape& shape, const std::vector<Vec2>& q) {
  if (shape.margin <= 0) return false;
  const std::vector<Vec2>& p = shape.points;
  const std::size_t n = q.size(), i0 = 0, i1 = n / 3, i2 = 2 * n / 3;
  const double px1 = double(p[i1].x) - p[i0].x, py1 = double(p[i1].y) - p[i0].y;
  const double px2 = double(p[i2].x) - p[i0].x, py2 = double(p[i2].y) - p[i0].y;
  const double qx1 = double(q[i1].x) - q[i0].x, qy1 = double(q[i1].y) - q[i0].y;
  const double qx2 = double(q[i2].x) - q[i0].x, qy2 = double(q[i2].y) - q[i0].y;
  const double detP = px1 * py2 - py1 * px2;
  if (!(std::fabs(detP) > 1e-9 * (px1 * px1 + py1 * py1 + px2 * px2 + py2 * py2))) return false;
  const double m00 = (qx1 * py2 - qx2 * py1) / detP, m01 = (qx2 * px1 - qx1 * px2) / detP;
  const double m10 = (qy1 * py2 - qy2 * py1) / detP, m11 = (qy2 * px1 - qy1 * px2) / detP;
  const double det = m00 * m11 - m01 * m10;
  if (!(det > 0)) return false;  // mirrored: the clipping would walk the other way round
  const double tx = q[i0].x - (m00 * p[i0].x + m01 * p[i0].y);
  const double ty = q[i0].y - (m10 * p[i0].x + m11 * p[i0].y);
  double off = 0, size = 0;
  float x0 = q[0].x, x1 = x0, y0 = q[0].y, y1 = y0;
  for (std::size_t i = 0; i < n; ++i) {
    const double ax = m00 * p[i].x, ay = m01 * p[i].y, bx = m10 * p[i].x, by = m11 * p[i].y;
    const double ex = std::fabs(q[i].x - (ax + ay + tx)), ey = std::fabs(q[i].y - (bx + by + ty));
    // A NaN anywhere makes off NaN, and the test below fail.
    if (!(ex <= off)) off = ex;
    if (!(ey <= off)) off = ey;
    size = std::max({size, std::fabs(ax) + std::fabs(ay), std::fabs(bx) + std::fabs(by)});
    x0 = std::min(x0, q[i].x), x1 = std::max(x1, q[i].x);
    y0 = std::min(y0, q[i].y), y1 = std::max(y1, q[i].y);
  }
  // The double steps' own rounding, far above what they can be off by.
  off += 1e-13 * (size + std::fabs(tx) + std::fabs(ty) + 1);
  const double d = std::max(double(x1) - x0, double(y1) - y0);
  const double drift = 8 * 0x1p-24 * d * d + 8 * off * d + 8 * off * off;
  if (!(det * shape.margin > drift * (1 + 1e-6))) return false;
  const float area = TwiceSignedArea(q);
  return std::fabs(area) >= 1e-9f && (area > 0) == shape.counterClockwise;
}

}  // namespace sl
