// Where Oskel's last palm reached along its ray, kept for the drawing alone (play never reads
// it): a palm drawn at the reach for a moment shows the blow even when it meets nobody.
#pragma once
#include "platform/vec.h"

namespace sl {

struct PalmMark {
  double at = -1;  // game time of the strike; below 0 while none has been made
  Vec2 from;       // where the ray starts, in the world
  int direction = 1;
  float length = 0;
  bool strong = false;
};

}  // namespace sl
