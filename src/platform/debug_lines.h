// Developer lines and boxes in world space (diagnostic rays, hit boxes), drawn over the world
// after every renderer. Nothing is kept unless a view has asked for it, and keeping a line
// never touches the match: no random draws, no physics.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/vec.h"

namespace sl {

struct DebugLine {
  Vec2 a, b;
  Color color;
  std::uint64_t untilTick = 0;  // kept through this tick and until a frame has shown it
};

class DebugLines {
 public:
  // A view that draws the lines turns this on; off, Add does nothing.
  void SetRecording(bool on) {
    recording_ = on;
    if (!on) lines_.clear();
  }
  bool recording() const { return recording_; }

  // seconds of 0 lasts the tick it was cast in; either way the line reaches the next frame.
  void Add(Vec2 a, Vec2 b, Color color, float seconds, std::uint64_t tick);
  const std::vector<DebugLine>& lines() const { return lines_; }
  // A frame has been drawn (or, headless, would have been) at this tick: lines whose time
  // is up go.
  void EndFrame(std::uint64_t tick);

  static constexpr std::size_t kMaxLines = 4096;  // a runaway caller cannot eat memory

 private:
  bool recording_ = false;
  std::vector<DebugLine> lines_;
};

// Short forms on the current engine; no-ops when nothing records.
struct Debug {
  static bool Recording();
  static void DrawLine(Vec2 a, Vec2 b, Color color, float seconds = 0);
  // direction carries the length, as the ray's reach.
  static void DrawRay(Vec2 origin, Vec2 direction, Color color, float seconds = 0);
  static void DrawBox(Vec2 min, Vec2 max, Color color, float seconds = 0);
};

inline constexpr Color kDiagnosticRed{1, 0.1f, 0.1f, 1};
// A puppet's look-out, every frame it watches.
inline constexpr Color kDiagnosticGreen{0.1f, 1, 0.2f, 1};
inline constexpr Color kHitRayColour{1, 0.75f, 0.1f, 1};  // rays that deliver blows

}  // namespace sl
