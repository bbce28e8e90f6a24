#pragma once
// Sprites as textures of an SDL renderer (drawing through SDL), by sprite id.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/draw/sprite.hpp"
#include "platform/hosts/sdl/sdl_handles.hpp"

namespace eng {

class SpriteTextureCache {
 public:
  // The sprite's texture on r, made at its first use; null on failure.
  SDL_Texture* Get(SDL_Renderer* r, const Sprite& s, std::uint64_t frame);
  void Evict(std::uint64_t frame);
  void Clear() { textures_.clear(); }
  std::size_t size() const { return textures_.size(); }

 private:
  std::unordered_map<std::uint64_t, CachedTexture> textures_;
};

}  // namespace eng
