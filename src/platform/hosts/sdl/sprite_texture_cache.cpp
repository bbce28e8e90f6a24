#include "platform/hosts/sdl/sprite_texture_cache.hpp"

#include <vector>

#include "platform/hosts/sdl/cache_eviction.hpp"

namespace eng {
namespace {

// Textures not drawn for this many frames are let go; a byte budget bounds the cache as well.
constexpr std::uint64_t kIdleFrames = 600;
constexpr std::size_t kBudget = 64u << 20;

// Straight-alpha pixels filtered bilinearly take the colour of their transparent neighbours; give
// transparent pixels the average colour of their visible neighbours so edges do not darken.
// src: the straight-alpha pixels (px starts as their copy).
void BleedIntoTransparent(std::vector<std::uint8_t>& px, const std::uint8_t* src, int w, int h) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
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
      px[i] = static_cast<std::uint8_t>(r / n);
      px[i + 1] = static_cast<std::uint8_t>(g / n);
      px[i + 2] = static_cast<std::uint8_t>(b / n);
    }
  }
}

}  // namespace

SDL_Texture* SpriteTextureCache::Get(SDL_Renderer* r, const Sprite& s, std::uint64_t frame) {
  auto it = textures_.find(s.id);
  if (it == textures_.end() || it->second.w != s.width || it->second.h != s.height) {
    std::vector<std::uint8_t> px(s.rgba.begin(),
                                 s.rgba.begin() + static_cast<std::ptrdiff_t>(s.width) * s.height * 4);
    BleedIntoTransparent(px, s.rgba.data(), s.width, s.height);
    CachedTexture c;
    c.tex = UploadRgba(r, px.data(), s.width, s.height, s.width * 4);
    c.w = s.width;
    c.h = s.height;
    it = textures_.insert_or_assign(s.id, std::move(c)).first;
  }
  it->second.lastUsed = frame;
  return it->second.tex.get();
}

void SpriteTextureCache::Evict(std::uint64_t frame) { eng::Evict(textures_, frame, kIdleFrames, kBudget); }

}  // namespace eng
