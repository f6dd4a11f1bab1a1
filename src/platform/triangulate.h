// Triangles of a simple polygon (not self-crossing, either winding), for backends that draw
// filled shapes as triangle lists. Ear clipping: a few dozen corners at most per shape here.
#pragma once
#include <array>
#include <vector>

#include "platform/vec.h"

namespace sl {

// Index triples into points; empty for fewer than three corners. A polygon whose corners
// all lie on a line gives no triangles.
std::vector<std::array<int, 3>> Triangulate(const std::vector<Vec2>& points);

}  // namespace sl
