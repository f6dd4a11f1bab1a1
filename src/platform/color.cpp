/*
 * Reads "#RRGGBB" or "#RRGGBBAA" into channels from 0 to 1, with alpha 1 when absent; on failure
 * out is untouched.
 */
#include <charconv>
#include <cstring>

#include "platform/vec.h"

namespace sl {

bool ParseHexColor(const char* s, Color& out) {
  const std::size_t n = std::strlen(s);
  if (n == 0 || s[0] != '#' || (n != 7 && n != 9)) return false;
  float ch[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i + 1 < n; i += 2) {
    unsigned v = 0;
    auto [p, ec] = std::from_chars(s + 1 + i, s + 3 + i, v, 16);
    // Both digits must be consumed: "#1g0000" stops after one and fails.
    if (ec != std::errc() || p != s + 3 + i) return false;
    ch[i / 2] = static_cast<float>(v) / 255.0f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

}  // namespace sl
