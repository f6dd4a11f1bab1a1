#include "platform/triangulate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sl {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// What the clipping is told of its own tests; the plain run is told nothing.
struct Unwatched {
  void Turn(Vec2, Vec2, Vec2) {}
  void Flat() {}
};

// Keeps the smallest |cross| of the tests made, reckoned in double: its rounding is a
// billionth of the float rounding the margin has to clear.
struct Watched {
  double least = std::numeric_limits<double>::infinity();
  bool flat = false;
  void Turn(Vec2 o, Vec2 a, Vec2 b) {
    const double v =
        (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
    least = std::min(least, std::fabs(v));
  }
  void Flat() { flat = true; }
};

template <class Watch>
float Turn(Watch& watch, Vec2 o, Vec2 a, Vec2 b) {
  watch.Turn(o, a, b);
  return Cross(o, a, b);
}

template <class Watch>
bool InTriangle(Watch& watch, Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise a, b, c: inside or on an edge.
  return Turn(watch, a, b, p) >= 0 && Turn(watch, b, c, p) >= 0 && Turn(watch, c, a, p) >= 0;
}

template <class Watch>
void EarClip(const std::vector<Vec2>& pts, std::vector<Triangle>& out, std::vector<int>& idx,
             Watch& watch) {
  out.clear();
  const int n = static_cast<int>(pts.size());
  if (n < 3) return;
  const float area = TwiceSignedArea(pts);
  if (std::fabs(area) < 1e-9f) return;
  idx.resize(n);
  for (int i = 0; i < n; ++i) idx[i] = area > 0 ? i : n - 1 - i;  // counter-clockwise

  int guard = 0;
  while (idx.size() > 3 && guard++ < 4 * n * n) {
    bool clipped = false;
    const int m = static_cast<int>(idx.size());
    for (int k = 0; k < m; ++k) {
      const int ia = idx[(k + m - 1) % m], ib = idx[k], ic = idx[(k + 1) % m];
      const Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (Turn(watch, a, b, c) <= 0) continue;  // a reflex or flat corner is no ear
      bool empty = true;
      for (int q : idx)
        if (q != ia && q != ib && q != ic && InTriangle(watch, pts[q], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.push_back({ia, ib, ic});
      idx.erase(idx.begin() + k);
      clipped = true;
      break;
    }
    if (!clipped) {
      // Flat corners left over (collinear runs): drop one and go on.
      watch.Flat();
      bool dropped = false;
      for (int k = 0; k < m && !dropped; ++k) {
        const int ia = idx[(k + m - 1) % m], ib = idx[k], ic = idx[(k + 1) % m];
        if (std::fabs(Cross(pts[ia], pts[ib], pts[ic])) < 1e-9f) {
          idx.erase(idx.begin() + k);
          dropped = true;
        }
      }
      if (!dropped) break;  // not a simple polygon: draw what was found
    }
  }
  if (idx.size() == 3 && Turn(watch, pts[idx[0]], pts[idx[1]], pts[idx[2]]) > 0)
    out.push_back({idx[0], idx[1], idx[2]});
}

// EarClip on four corners, step for step, without its bookkeeping: a line is drawn as a band
// of four corners, thousands of them a frame.
void EarClipFour(const std::vector<Vec2>& pts, std::vector<Triangle>& out) {
  out.clear();
  const float area = TwiceSignedArea(pts);
  if (std::fabs(area) < 1e-9f) return;
  int idx[4];
  for (int i = 0; i < 4; ++i) idx[i] = area > 0 ? i : 3 - i;
  auto drop = [&](int k) {
    for (int i = k; i < 3; ++i) idx[i] = idx[i + 1];
  };
  bool clipped = false;
  for (int k = 0; k < 4 && !clipped; ++k) {
    const int ia = idx[(k + 3) % 4], ib = idx[k], ic = idx[(k + 1) % 4];
    const Vec2 a = pts[ia], b = pts[ib], c = pts[ic], q = pts[idx[(k + 2) % 4]];
    if (Cross(a, b, c) <= 0) continue;
    if (Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0) continue;
    out.push_back({ia, ib, ic});
    drop(k);
    clipped = true;
  }
  if (!clipped) {
    bool dropped = false;
    for (int k = 0; k < 4 && !dropped; ++k)
      if (std::fabs(Cross(pts[idx[(k + 3) % 4]], pts[idx[k]], pts[idx[(k + 1) % 4]])) < 1e-9f) {
        drop(k);
        dropped = true;
      }
    if (!dropped) return;
  }
  if (Cross(pts[idx[0]], pts[idx[1]], pts[idx[2]]) > 0) out.push_back({idx[0], idx[1], idx[2]});
}

}  // namespace

float TwiceSignedArea(const std::vector<Vec2>& pts) {
  const int n = static_cast<int>(pts.size());
  float area = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  return area;
}

void Triangulate(const std::vector<Vec2>& points, std::vector<Triangle>& out,
                 std::vector<int>& scratch) {
  if (points.size() == 4) return EarClipFour(points, out);
  Unwatched watch;
  EarClip(points, out, scratch, watch);
}

std::vector<Triangle> Triangulate(const std::vector<Vec2>& points) {
  std::vector<Triangle> out;
  std::vector<int> scratch;
  Triangulate(points, out, scratch);
  return out;
}

double TriangulateSurely(const std::vector<Vec2>& points, std::vector<Triangle>& out,
                         std::vector<int>& scratch) {
  Watched watch;
  EarClip(points, out, scratch, watch);
  if (out.empty() || watch.flat) return 0;
  // A float cross product of points within a box of side d is off by less than 6.02 * 2^-24
  // * d * d (two differences and a product rounded on each side): a test smaller than that
  // may have gone the other way in floats than in exact arithmetic.
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (Vec2 p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const double d = std::max(double(x1) - x0, double(y1) - y0);
  const double rounding = 8.0 * 0x1p-24 * d * d;
  return watch.least > rounding * (1 + 1e-6) ? watch.least : 0;
}

}  // namespace sl
