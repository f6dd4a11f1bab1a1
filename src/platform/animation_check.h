// Load-time checks that a controller's events and flag tracks reach something: every
// operation or routine an event names exists with that argument type on a component of the
// object, and every flag field is a bool, int or float field there.
#pragma once
#include <string>
#include <vector>

#include "platform/animation_clip.h"
#include "platform/object.h"

namespace sl {

// One line per fault, naming clip, time and what is missing; empty when all resolve.
std::vector<std::string> CheckEventsResolve(const AnimatorController& controller,
                                            const std::vector<const ClassInfo*>& classes);
std::vector<std::string> CheckEventsResolve(const AnimatorController& controller,
                                            const GameObject& object);

}  // namespace sl
