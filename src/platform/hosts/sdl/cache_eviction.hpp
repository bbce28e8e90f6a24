#pragma once
// How the renderer's caches let go: entries not used for a while, then the oldest while the cache
// is over its byte budget, never what the current frame used.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

// Map values have lastUsed (a frame number) and bytes().
template <class Map>
void Evict(Map& cache, std::uint64_t frame, std::uint64_t maxIdle, std::size_t budget) {
  std::size_t total = 0;
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.lastUsed + maxIdle < frame) {
      it = cache.erase(it);
    } else {
      total += it->second.bytes();
      ++it;
    }
  }
  if (total <= budget) return;
  std::vector<std::pair<std::uint64_t, typename Map::key_type>> byAge;
  for (auto& [k, v] : cache) byAge.emplace_back(v.lastUsed, k);
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [used, k] : byAge) {
    if (total <= budget || used == frame) break;  // never drop what this frame drew
    auto it = cache.find(k);
    total -= it->second.bytes();
    cache.erase(it);
  }
}

}  // namespace eng
