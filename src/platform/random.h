// The one seeded generator every draw of the game comes from (PCG32).
#pragma once
#include <cstdint>

namespace sl {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform integer in [min, maxExclusive); returns min when the range is empty.
  int Range(int min, int maxExclusive);
  std::uint64_t State() const { return state_; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

}  // namespace sl
