// The headless demo `make run` plays until the game's scenes exist: two fighters on a
// stage trade blows, and what happened is printed.
#pragma once
#include <cstdint>
#include <iosfwd>

namespace sl {
class Store;
int RunHeadlessDemo(std::uint64_t seed, Store* store, std::ostream& out);
}  // namespace sl
