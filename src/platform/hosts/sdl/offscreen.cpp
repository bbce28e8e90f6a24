/*
 * Draws one frame with a software renderer made for this call and saves it; a failure found on the
 * way is logged with the path and gives false.
 */
#include "platform/hosts/sdl/offscreen.hpp"

#include <exception>

#include "platform/engine/engine.hpp"
#include "platform/hosts/sdl/sdl_renderer.hpp"

namespace eng {

bool DrawFrameToPng(Engine& engine, const std::string& path) {
  // A software renderer over a surface: no SDL_Init, no video driver.
  auto r = SdlRenderer::CreateOffscreen(engine.screenWidth(), engine.screenHeight());
  if (!r) {
    engine.log().Error("screenshot " + path + ": cannot make an off-screen renderer of " +
                       std::to_string(engine.screenWidth()) + "x" + std::to_string(engine.screenHeight()));
    return false;
  }
  // Only a std::exception from Draw becomes false; anything else thrown here or outside the try
  // reaches the caller.
  try {
    engine.Draw(*r, false);
  } catch (const std::exception& e) {
    engine.log().Error("screenshot " + path + ": " + e.what());
    return false;
  }
  if (!r->SavePng(path)) {
    engine.log().Error("screenshot " + path + ": " + r->lastError());
    return false;
  }
  return true;
}

}  // namespace eng
