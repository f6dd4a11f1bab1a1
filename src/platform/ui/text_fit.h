// Fitting a label into its box: lines broken at spaces (when the label wraps, and always at
// a '\n'), then the size lowered step by step until every line fits, never below a floor.
// The window, the headless pictures and the data check all lay text out through this.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/vec.h"

namespace sl {

// Width and line height of a line at a size, as the canvas will draw it.
using MeasureLine = std::function<Vec2(const std::string& line, float size)>;

struct FittedText {
  float size = 0;
  float lineHeight = 0;
  std::vector<std::string> lines;
  bool fits = true;  // false: even at the floor some line is wider, or the lines too tall
};

// The smallest size a label may shrink to, as a share of its own.
inline constexpr float kTextShrinkFloor = 0.6f;

FittedText FitText(const std::string& text, Vec2 box, float size, bool wrap,
                   const MeasureLine& measure);

}  // namespace sl
