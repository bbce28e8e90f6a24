#pragma once
// White anti-aliased discs by radius, as textures of an SDL renderer: their quarters are the
// corners of rounded rectangles drawn through SDL.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/hosts/sdl/sdl_handles.hpp"

namespace eng {

class DiscTextureCache {
 public:
  // A 2 * radius square texture; null on failure.
  SDL_Texture* Get(SDL_Renderer* r, int radius, std::uint64_t frame);
  void Evict(std::uint64_t frame);
  void Clear() { discs_.clear(); }

 private:
  std::unordered_map<int, CachedTexture> discs_;
};

}  // namespace eng
