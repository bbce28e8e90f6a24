#pragma once
// Windows of SDL's off-screen video driver with accelerated renderers: the system's GL driver
// drawing into buffers of its own, as in a desktop window, with no display. Tests of drawing
// through SDL use them where SDL's software renderer would not do (its clipped stretched copies
// sample otherwise than whole ones).
#include <memory>

#include "platform/hosts/sdl/sdl_handles.hpp"
#include "platform/hosts/sdl/sdl_library.hpp"

namespace sdltest {

class OffscreenGl {
 public:
  OffscreenGl() {
#ifdef __SANITIZE_ADDRESS__
    // The system's GL driver is not built for the sanitizers: what it keeps to the end would be
    // reported as this program's leaks.
    return;
#endif
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  ~OffscreenGl() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  struct Window {
    std::unique_ptr<SDL_Window, eng::WindowDeleter> window;
    std::unique_ptr<SDL_Renderer, eng::RendererDeleter> sdl;  // null when there is no GL driver
  };
  // A hidden w x h window and its accelerated renderer.
  Window Open(int w, int h) const {
    Window out;
    if (!started_) return out;
    out.window.reset(SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (out.window) out.sdl.reset(SDL_CreateRenderer(out.window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (out.sdl) {
      int ow = 0, oh = 0;
      SDL_RendererInfo info{};
      if (SDL_GetRendererOutputSize(out.sdl.get(), &ow, &oh) != 0 || ow != w || oh != h ||
          SDL_GetRendererInfo(out.sdl.get(), &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        out.sdl.reset();
    }
    return out;
  }

 private:
  bool started_ = false;
};

}  // namespace sdltest
