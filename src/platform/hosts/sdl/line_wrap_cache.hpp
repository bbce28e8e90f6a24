#pragma once
// Where a wrapped label's lines break. That depends only on its text, font and box width, not on
// its colours: kept apart from the text textures so that a static label is measured once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/hosts/sdl/font_cache.hpp"

namespace eng {

class LineWrapCache {
 public:
  // text broken into lines no wider than width output pixels at this font ('\n' between them).
  const std::string& Get(FontCache& fonts, std::string_view text, int px, bool bold, int width,
                         std::uint64_t frame);
  void Evict(std::uint64_t frame);
  void Clear() { wraps_.clear(); }
  std::size_t size() const { return wraps_.size(); }

 private:
  struct Key {
    std::string text;
    int px = 0, width = 0;
    bool bold = false;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    std::string lines;
    std::uint64_t lastUsed = 0;
    std::size_t bytes() const { return lines.size() * 2; }  // about the key's text and the lines
  };
  std::unordered_map<Key, Entry, KeyHash> wraps_;
};

}  // namespace eng
