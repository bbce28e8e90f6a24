/*
 * Turns rows of pixels in memory into an SDL texture that the caller owns.
 */
#include "platform/hosts/sdl/sdl_handles.hpp"

namespace eng {

TexturePtr UploadRgba(SDL_Renderer* r, const std::uint8_t* rgba, int w, int h, int pitch) {
  // RGBA32 means R, G, B, A byte order on either endianness.
  TexturePtr t(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
  if (!t) return t;
  SDL_UpdateTexture(t.get(), nullptr, rgba, pitch);
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  return t;
}

}  // namespace eng
