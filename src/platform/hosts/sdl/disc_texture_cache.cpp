/*
 * Draws a disc in memory the first time its radius is asked for, uploads it as a texture and
 * serves it from the map until it is evicted or cleared. The colour is white throughout and only
 * alpha shapes the disc.
 */
#include "platform/hosts/sdl/disc_texture_cache.hpp"

#include <vector>

#include "platform/hosts/sdl/cache_eviction.hpp"
#include "platform/hosts/sdl/pixel_target.hpp"

namespace eng {
namespace {

constexpr std::uint64_t kDiscIdleFrames = 600;
constexpr std::size_t kDiscBudget = 16u << 20;

}  // namespace

SDL_Texture* DiscTextureCache::Get(SDL_Renderer* r, int radius, std::uint64_t frame) {
  auto it = discs_.find(radius);
  if (it == discs_.end()) {
    int d = radius * 2;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(d) * d * 4, 255);
    for (int y = 0; y < d; ++y)
      for (int x = 0; x < d; ++x) {
        float dx = static_cast<float>(x) + 0.5f - static_cast<float>(radius);
        float dy = static_cast<float>(y) + 0.5f - static_cast<float>(radius);
        // Coverage falls from 1 to 0 over one pixel across the edge, measured from pixel centres:
        // with radius 2, the corner pixel lies 2.12 from the centre and gets 0.38.
        float cover =
            std::clamp(static_cast<float>(radius) - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
        px[(static_cast<std::size_t>(y) * d + x) * 4 + 3] = To8(cover);
      }
    CachedTexture c;
    c.tex = UploadRgba(r, px.data(), d, d, d * 4);
    if (c.tex) SDL_SetTextureScaleMode(c.tex.get(), SDL_ScaleModeNearest);
    c.w = c.h = d;
    it = discs_.emplace(radius, std::move(c)).first;
  }
  it->second.lastUsed = frame;
  return it->second.tex.get();
}

void DiscTextureCache::Evict(std::uint64_t frame) { eng::Evict(discs_, frame, kDiscIdleFrames, kDiscBudget); }

}  // namespace eng
