/*
 * Turns one 64-bit state into a repeatable stream of draws: each one advances the state, so the
 * order of calls decides the results.
 */
#include "platform/random.h"

namespace sl {

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed ^ 0x9E3779B97F4A7C15ull;
  NextU32();
}

std::uint32_t Random::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ull + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a shift by 32 into 0 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps so that both 0 and 1 can come out.
  return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps the draw uniform for any span.
  std::uint64_t limit = (0x100000000ull / span) * span;
  // For a span of 6 the limit is 4294967292, so the top four values are drawn again.
  std::uint64_t r;
  do r = NextU32();
  while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

}  // namespace sl
