#pragma once
// The engine's one seeded random source.
#include <cstdint>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // A whole number drawn uniformly from [minInclusive, maxExclusive); minInclusive when the range
  // is empty.
  int Range(int minInclusive, int maxExclusive);
  // A float drawn uniformly from [minInclusive, maxInclusive].
  float RangeF(float minInclusive, float maxInclusive);
  std::uint64_t Next();

 private:
  std::uint64_t s_[4]{};
};

}  // namespace eng
