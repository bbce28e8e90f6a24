#pragma once
// Labels rendered as textures of an SDL renderer, by text, font and colours.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/draw/renderer.hpp"
#include "platform/hosts/sdl/font_cache.hpp"
#include "platform/hosts/sdl/sdl_handles.hpp"

namespace eng {

struct TextKey {
  std::string text;  // for a wrapped label, its lines as broken
  int px = 0, outline = 0, advance = 0;
  bool bold = false;
  bool wrapped = false;
  HAlign align = HAlign::Center;
  std::uint32_t fill = 0, stroke = 0;  // colours with their alpha relative to the label's opacity
  bool operator==(const TextKey&) const = default;
};

class TextTextureCache {
 public:
  // The label's texture (its lines aligned within the widest, the outline around the glyphs),
  // made at its first use; each texture made has a serial number of its own.
  CachedTexture& Get(SDL_Renderer* r, FontCache& fonts, const TextKey& key, std::uint64_t frame);
  void Evict(std::uint64_t frame);
  void Clear() { texts_.clear(); }
  // Textures made from now on keep their pixels as well (CachedTexture::pixels).
  void KeepPixels(bool on) { keepPixels_ = on; }
  std::size_t size() const { return texts_.size(); }

 private:
  struct KeyHash {
    std::size_t operator()(const TextKey& k) const;
  };
  std::unordered_map<TextKey, CachedTexture, KeyHash> texts_;
  std::uint64_t serial_ = 0;
  bool keepPixels_ = false;
};

}  // namespace eng
