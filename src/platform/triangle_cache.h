// The triangles of the shapes a canvas fills, kept from frame to frame, so that a shape
// drawn again is not triangulated again: the same points, or the same outline moved, turned
// or scaled (a figure's parts every frame). Kept triangles are only used where they are
// provably the very ones Triangulate would give the new points, so the picture stays the
// same to the pixel; any other shape is triangulated anew. Shapes are matched by their
// place in the frame (the k-th shape of n corners), and at most kMaxShapes are kept.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/triangulate.h"

namespace sl {

class TriangleCache {
 public:
  static constexpr std::size_t kMaxShapes = 1024;
  // Fewer corners cost less to cut than to match; more are rare and cut each time.
  static constexpr std::size_t kMinCorners = 6, kMaxCorners = 256;
  // A shape not drawn for this many frames is forgotten.
  static constexpr std::uint64_t kKeepFrames = 30;

  // Counts since the cache was made.
  struct Counts {
    std::uint64_t same = 0;   // the very same points as the kept shape
    std::uint64_t moved = 0;  // the kept shape moved, turned or scaled
    std::uint64_t cut = 0;    // triangulated
  };

  // Call once per frame before its shapes.
  void BeginFrame();
  // The triangles of points as index triples one after another, valid until the next call.
  const std::vector<int>& Of(const std::vector<Vec2>& points);
  // Off, every shape is triangulated (the reference the kept ones are checked against).
  void SetEnabled(bool on) { enabled_ = on; }

  std::size_t size() const { return shapes_.size(); }
  const Counts& counts() const { return counts_; }

 private:
  struct Shape {
    std::vector<Vec2> points;  // as first triangulated
    std::vector<int> indices;
    double margin = 0;  // TriangulateSurely's: 0, used again only for the very same points
    bool counterClockwise = false;
    std::uint64_t drawn = 0;  // the frame it was last drawn in
  };
  static bool SameTriangles(const Shape& shape, const std::vector<Vec2>& points);
  const std::vector<int>& Cut(const std::vector<Vec2>& points, std::vector<int>& into,
                              double* margin);

  bool enabled_ = true;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::uint32_t, Shape> shapes_;  // by corners << 16 | place
  std::vector<std::uint16_t> places_ = std::vector<std::uint16_t>(kMaxCorners + 1);
  std::vector<Triangle> triangles_;
  std::vector<int> scratch_, indices_;
  Counts counts_;
};

}  // namespace sl
