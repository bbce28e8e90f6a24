#pragma once
// The Japanese font, opened at the sizes, outlines and weights drawn: the file mapped once and
// found at the first use (or when a host asks, to fail early).
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/hosts/sdl/japanese_font.hpp"
#include "platform/hosts/sdl/sdl_handles.hpp"

namespace eng {

class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  // Font file to use instead of $PB_FONT / fontconfig's choice; drops the fonts open.
  void SetPath(std::string path);
  // The font at px pixels; throws FontNotFound when there is none.
  TTF_Font* Get(int px, int outline, bool bold, std::uint64_t frame);
  void Evict(std::uint64_t frame);

 private:
  struct Entry {
    FontPtr font;
    std::uint64_t lastUsed = 0;
  };
  void EnsureFile();

  bool ttfStarted_ = false;
  std::string override_;
  std::optional<FontFile> file_;
  std::shared_ptr<const FontBytes> bytes_;  // fonts open on this mapping of the file
  std::map<std::tuple<int, int, bool>, Entry> fonts_;
};

}  // namespace eng
