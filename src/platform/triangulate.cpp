#include "platform/triangulate.h"

#include <cmath>

namespace sl {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise a, b, c: inside or on an edge.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

std::vector<std::array<int, 3>> Triangulate(const std::vector<Vec2>& pts) {
  std::vector<std::array<int, 3>> out;
  const int n = static_cast<int>(pts.size());
  if (n < 3) return out;
  float area = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  if (std::fabs(area) < 1e-9f) return out;
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = area > 0 ? i : n - 1 - i;  // counter-clockwise

  int guard = 0;
  while (idx.size() > 3 && guard++ < 4 * n * n) {
    bool clipped = false;
    const int m = static_cast<int>(idx.size());
    for (int k = 0; k < m; ++k) {
      const int ia = idx[(k + m - 1) % m], ib = idx[k], ic = idx[(k + 1) % m];
      const Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
      if (Cross(a, b, c) <= 0) continue;  // a reflex or flat corner is no ear
      bool empty = true;
      for (int q : idx)
        if (q != ia && q != ib && q != ic && InTriangle(pts[q], a, b, c)) {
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
  if (idx.size() == 3 && Cross(pts[idx[0]], pts[idx[1]], pts[idx[2]]) > 0)
    out.push_back({idx[0], idx[1], idx[2]});
  return out;
}

}  // namespace sl
