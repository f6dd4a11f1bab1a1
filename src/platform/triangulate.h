// Triangles of a simple polygon (not self-crossing, either winding), for backends that draw
// filled shapes as triangle lists. Ear clipping: a few dozen corners at most per shape here.
#pragma once
#include <array>
#include <vector>

#include "platform/vec.h"

namespace sl {

using Triangle = std::array<int, 3>;

// Index triples into points; empty for fewer than three corners. A polygon whose corners
// all lie on a line gives no triangles.
std::vector<Triangle> Triangulate(const std::vector<Vec2>& points);
// The same into out, with scratch for the corners left (neither allocates once warm).
void Triangulate(const std::vector<Vec2>& points, std::vector<Triangle>& out,
                 std::vector<int>& scratch);

// The same triangles, and how surely they were decided: the smallest |cross product| among
// the turn tests the clipping made (in exact arithmetic), or 0 when one of them was within
// float rounding of flipping, corners had to be dropped as flat, or nothing came out. Every
// test keeps its outcome under an affine map that keeps the winding and moves no test by
// more than this (see triangle_cache.h), so such an image gives the very same triangles.
double TriangulateSurely(const std::vector<Vec2>& points, std::vector<Triangle>& out,
                         std::vector<int>& scratch);

// Twice the signed area, reckoned in exactly the float steps Triangulate takes to choose its
// winding (positive: counter-clockwise).
float TwiceSignedArea(const std::vector<Vec2>& points);

}  // namespace sl
