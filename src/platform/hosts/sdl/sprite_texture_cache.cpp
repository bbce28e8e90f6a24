#include "platform/hosts/sdl/sprite_texture_cache.hpp"

#include <algorithm>
#include <vector>

#include "platform/hosts/sdl/cache_eviction.hpp"

namespace eng {
namespace {

// Textures not drawn for this many frames are let go; a byte budget bounds the cache as well.
constexpr std::uint64_t kSpriteIdleFrames = 600;
constexpr std::size_t kSpriteBudget = 64u << 20;
constexpr int kBandRows = 64;

// Straight-alpha pixels filtered bilinearly take the colour of their transparent neighbours; give
// transparent pixels the average colour of their visible neighbours so edges do not darken.
// src: the straight-alpha pixels; px: the copy of its rows y0 to y1 (not included).
void BleedIntoTransparent(std::uint8_t* px, const std::uint8_t* src, int w, int h, int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < w; ++x) {
      std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
      std::size_t o = (static_cast<std::size_t>(y - y0) * w + x) * 4;
      if (src[i + 3] != 0) continue;
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          std::size_t j = (static_cast<std::size_t>(ny) * w + nx) * 4;
          if (src[j + 3] == 0) continue;
          r += src[j];
          g += src[j + 1];
          b += src[j + 2];
          ++n;
        }
      if (n == 0) continue;
      px[o] = static_cast<std::uint8_t>(r / n);
      px[o + 1] = static_cast<std::uint8_t>(g / n);
      px[o + 2] = static_cast<std::uint8_t>(b / n);
    }
  }
}

}  // namespace

SDL_Texture* SpriteTextureCache::Get(SDL_Renderer* r, const Sprite& s, std::uint64_t frame) {
  auto it = textures_.find(s.id);
  if (it == textures_.end() || it->second.w != s.width || it->second.h != s.height) {
    CachedTexture c;
    c.tex = UploadRgba(r, nullptr, s.width, s.height, s.width * 4);
    // A band of rows at a time: a whole copy of a large picture would sit beside the driver's.
    const std::size_t row = static_cast<std::size_t>(s.width) * 4;
    std::vector<std::uint8_t> px(row * static_cast<std::size_t>(std::min(s.height, kBandRows)));
    for (int y0 = 0; c.tex && y0 < s.height; y0 += kBandRows) {
      const int y1 = std::min(s.height, y0 + kBandRows);
      std::copy_n(s.rgba.data() + row * static_cast<std::size_t>(y0), row * static_cast<std::size_t>(y1 - y0),
                  px.data());
      BleedIntoTransparent(px.data(), s.rgba.data(), s.width, s.height, y0, y1);
      const SDL_Rect band{0, y0, s.width, y1 - y0};
      SDL_UpdateTexture(c.tex.get(), &band, px.data(), s.width * 4);
    }
    c.w = s.width;
    c.h = s.height;
    it = textures_.insert_or_assign(s.id, std::move(c)).first;
  }
  it->second.lastUsed = frame;
  return it->second.tex.get();
}

void SpriteTextureCache::Evict(std::uint64_t frame) { eng::Evict(textures_, frame, kSpriteIdleFrames, kSpriteBudget); }

}  // namespace eng
