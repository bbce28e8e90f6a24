#pragma once
// The engine's one seeded random source.
#include <array>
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

  // The whole state, so that a recorded run can be played again from the same draws.
  using State = std::array<std::uint64_t, 4>;
  State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  void SetState(const State& st) {
    for (int i = 0; i < 4; ++i) s_[i] = st[static_cast<std::size_t>(i)];
  }

 private:
  std::uint64_t s_[4]{};
};

}  // namespace eng
