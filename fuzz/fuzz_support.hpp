#pragma once
// What the fuzz targets share: the input as text, its parts, and the end of a run that found a fault
// (libFuzzer keeps the input that aborts as a crash file).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The parts between separators (as many as there are separators, plus one).
inline std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    parts.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

// Text a screen can show and a log line can hold: whole UTF-8 characters, no control characters.
inline bool Showable(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7f) return false;
    const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

// A broken promise of a reader or writer: says which, shows the two sides, and aborts.
[[noreturn]] inline void Broken(const char* what, std::string_view expected = {}, std::string_view got = {}) {
  std::fprintf(stderr, "\nbroken: %s\n", what);
  if (!expected.empty() || !got.empty()) {
    std::fprintf(stderr, "--- expected (%zu bytes)\n%.*s\n--- got (%zu bytes)\n%.*s\n", expected.size(),
                 static_cast<int>(expected.size()), expected.data(), got.size(), static_cast<int>(got.size()),
                 got.data());
  }
  std::abort();
}

inline void Check(bool ok, const char* what, std::string_view expected = {}, std::string_view got = {}) {
  if (!ok) Broken(what, expected, got);
}

}  // namespace fuzz
