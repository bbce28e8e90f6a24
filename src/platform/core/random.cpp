/*
 * Makes repeatable random numbers: Seed spreads one number over four state words, Next steps them,
 * and Range and RangeF map its output to an interval. The same seed and the same order of calls
 * give the same values.
 */
#include "platform/core/random.hpp"

namespace eng {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances the local seed on each call and maps different inputs to different outputs,
  // so even seed 0 cannot give the all-zero state, in which Next would return 0 for ever.
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t Random::Next() {  // xoshiro256**
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw exactly uniform.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t v;
  // For a span of 10 the top 5 values are redrawn, so each remainder is equally likely.
  do v = Next();
  while (v >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(v % span));
}

namespace {
float RangeFImpl(std::uint64_t v, float a, float b) {
  // The top 53 bits fill a double exactly, giving 0 <= u < 1; rounding to float can still reach b.
  const double u = static_cast<double>(v >> 11) / static_cast<double>(1ULL << 53);
  return static_cast<float>(a + (b - a) * u);
}

}  // namespace

float Random::RangeF(float minInclusive, float maxInclusive) { return RangeFImpl(Next(), minInclusive, maxInclusive); }

}  // namespace eng
