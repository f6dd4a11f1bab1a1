/*
 * Moves a transform by a step in its own tilted, mirrored frame, or toward a point by a limited
 * distance.
 */
#include "skills/skill_motion.h"

#include <cmath>

#include "platform/trig.h"

namespace sl {

void MoveAlongOwnAxes(Transform& t, Vec2 step) {
  const Vec3 e = t.eulerAngles();
  const float a = e.z * 3.14159265f / 180.0f;
  const float c = Cos(a), s = Sin(a);
  Vec2 v{c * step.x - s * step.y, s * step.x + c * step.y};
  // Mirrored after the tilt, so a tilted step climbs equally whichever way the object faces.
  if (e.y != 0) v.x = -v.x;
  const Vec3 p = t.position();
  t.SetPosition({p.x + v.x, p.y + v.y, p.z});
}

bool MoveTowards(Transform& t, Vec2 to, float distance) {
  const Vec2 p = t.position().xy();
  const Vec2 gap = to - p;
  const float d = gap.Length();
  // A gap of 0 also ends here, which keeps the division below from meeting a zero d.
  if (d <= distance || d == 0) {
    t.SetPosition({to.x, to.y, 0});
    return true;
  }
  const Vec2 next = p + gap * (distance / d);
  t.SetPosition({next.x, next.y, 0});
  return false;
}

}  // namespace sl
