// Developer lines: kept by tick, dropped once shown and out of time.
#include "platform/debug_lines.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace sl {

void DebugLines::Add(Vec2 a, Vec2 b, Color color, float seconds, std::uint64_t tick) {
  if (!recording_) return;
  // When full, the oldest line makes room for the new one.
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin());
  // Rounded up to whole ticks: 0.25 seconds from tick 100 gives 15 ticks, so the line lasts until
  // 115. Negative, infinite and NaN times count as 0, and the cap is 3600 ticks.
  const double ticks = std::isfinite(seconds) && seconds > 0 ? std::ceil(seconds * 60.0) : 0;
  const auto extra = static_cast<std::uint64_t>(std::min(ticks, 3600.0));
  lines_.push_back({a, b, color, tick + extra});
}

void DebugLines::EndFrame(std::uint64_t tick) {
  // Runs after the frame is drawn, so a line with untilTick 115 is still shown at tick 115.
  std::erase_if(lines_, [tick](const DebugLine& l) { return l.untilTick <= tick; });
}

namespace {
// One null test covers both a missing engine and recording turned off.
DebugLines* Current() {
  if (!Engine::HasCurrent()) return nullptr;
  DebugLines& lines = Engine::Current().debugLines();
  return lines.recording() ? &lines : nullptr;
}
// Needs a current engine, so call it only after Current has returned a line store.
std::uint64_t Now() { return Engine::Current().frameCount(); }
}  // namespace

bool Debug::Recording() { return Current() != nullptr; }

void Debug::DrawLine(Vec2 a, Vec2 b, Color color, float seconds) {
  if (DebugLines* l = Current()) l->Add(a, b, color, seconds, Now());
}

void Debug::DrawRay(Vec2 origin, Vec2 direction, Color color, float seconds) {
  DrawLine(origin, origin + direction, color, seconds);
}

void Debug::DrawBox(Vec2 min, Vec2 max, Color color, float seconds) {
  DebugLines* l = Current();
  if (!l) return;
  const std::uint64_t now = Now();
  l->Add({min.x, min.y}, {max.x, min.y}, color, seconds, now);
  l->Add({max.x, min.y}, {max.x, max.y}, color, seconds, now);
  l->Add({max.x, max.y}, {min.x, max.y}, color, seconds, now);
  l->Add({min.x, max.y}, {min.x, min.y}, color, seconds, now);
}

}  // namespace sl
