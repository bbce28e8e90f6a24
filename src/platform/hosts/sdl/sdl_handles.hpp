#pragma once
// Owning handles for SDL objects, and uploading pixels as a texture.
#include "platform/hosts/sdl/sdl_library.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// A texture kept by a cache.
struct CachedTexture {
  TexturePtr tex;  // null for a text that draws nothing (only spaces or line breaks)
  int w = 0, h = 0;
  std::uint64_t lastUsed = 0;
  std::uint64_t serial = 0;  // texts: a new one for every texture made
  // Texts for a software canvas: the texture's pixels (straight RGBA rows), which the canvas blends
  // itself, on any thread.
  std::vector<std::uint8_t> pixels;
  std::size_t bytes() const {
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 * (pixels.empty() ? 1 : 2);
  }
};

// A w x h texture of straight-alpha RGBA8 rows (pitch bytes apart), blended and filtered linearly.
// Null on failure.
TexturePtr UploadRgba(SDL_Renderer* r, const std::uint8_t* rgba, int w, int h, int pitch);

}  // namespace eng
