// How skill pieces move: along their own turned axes, or straight at a point without passing it.
#pragma once
#include "platform/object.h"

namespace sl {

// Moves by `step` given in the object's own frame: its tilt turns it and a left-facing object
// goes the other way. z is left as it is.
void MoveAlongOwnAxes(Transform& t, Vec2 step);

// Moves straight toward `to` by at most `distance`, never past it; z becomes 0. True when the
// object stands on `to` afterwards.
bool MoveTowards(Transform& t, Vec2 to, float distance);

}  // namespace sl
