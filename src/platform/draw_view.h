// A written frame's calls (window_seam.h's plain form) drawn on a canvas, in order. Built
// into the game and into the window module alike: it holds nothing between calls.
#pragma once
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/window_seam.h"

namespace sl {

// Scratch kept between frames, so that a replay allocates nothing once warm.
struct DrawScratch {
  std::vector<Vec2> polygon;
  std::string text;
};

void ReplayDrawView(const SlDrawView& view, Canvas& canvas, DrawScratch& scratch);

}  // namespace sl
