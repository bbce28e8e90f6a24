#pragma once
// The histories kept for tests and snapshots (log lines, sounds played, vibrations) would grow
// without end in a long game. Once one holds twice kHistoryKeep entries the oldest go, so that the
// newest kHistoryKeep always stay and trimming costs little per entry.
#include <cstddef>
#include <iterator>
#include <vector>

namespace eng {

inline constexpr std::size_t kHistoryKeep = 4096;

// Trims v after an append; *taken (entries already handed out) moves with the entries kept.
template <class T>
void KeepNewest(std::vector<T>& v, std::size_t* taken = nullptr) {
  if (v.size() < 2 * kHistoryKeep) return;
  const std::size_t drop = v.size() - kHistoryKeep;
  v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(drop));
  if (taken) *taken = *taken > drop ? *taken - drop : 0;
}

}  // namespace eng
