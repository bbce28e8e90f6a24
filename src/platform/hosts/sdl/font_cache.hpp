#pragma once
// The Japanese font, drawn at the sizes, outlines and weights asked for: the file mapped once and
// found at the first use (or when a host asks, to fail early). One face serves every size: each
// face opened holds its own tables and shaping data (some 180 KiB of this font), and a screen uses
// a dozen sizes, while a new size only costs rendering its glyphs again, which texts cached as
// textures seldom need.
#include "platform/hosts/sdl/sdl_library.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/hosts/sdl/japanese_font.hpp"
#include "platform/hosts/sdl/sdl_handles.hpp"

namespace eng {

class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();

  // Font file to use instead of $PB_FONT / fontconfig's choice; closes the font.
  void SetPath(std::string path);
  // The font set to px pixels, the outline and the weight; throws FontNotFound when there is
  // none. It stays so until the next Get: ask again before each use.
  TTF_Font* Get(int px, int outline, bool bold, std::uint64_t frame);
  // Closes the font when it has not been used for a while.
  void Evict(std::uint64_t frame);

 private:
  void EnsureFile();

  bool ttfStarted_ = false;
  std::string override_;
  std::optional<FontFile> file_;
  std::shared_ptr<const FontBytes> bytes_;  // the font reads this mapping of the file
  FontPtr font_;
  int px_ = 0, outline_ = 0;
  bool bold_ = false;
  std::uint64_t lastUsed_ = 0;
};

}  // namespace eng
