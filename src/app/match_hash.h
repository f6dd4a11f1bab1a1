// A hash of everything a match's outcome depends on, to compare a replay with its record.
#pragma once
#include <cstdint>

namespace sl {
class Engine;
// Every fighter's position, velocity, health, state, animation state and time, combo and
// defend values and skill cooldowns, the random generator's state and the time scale.
std::uint64_t MatchStateHash(Engine& engine);
}  // namespace sl
