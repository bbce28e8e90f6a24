// The yardstick for the desktop figures: the least an SDL2 program does to show frames in the game's
// window (same size, flags, hints and renderer choice), and nothing else. bench/measure_desktop.sh
// runs it paired with the game, so that what SDL, the display server and the driver cost is not
// counted as the game's.
//
//   PB_TIMING=1 PB_MAX_FRAMES=120 build/release/minimal_window
//
// PB_MINIMAL_TEXTURE=1 also draws one small blended, tinted texture a frame: the least a game draws.
// With a driver that compiles its pipelines on the CPU (llvmpipe under Xvfb), that first textured
// draw alone costs megabytes of compiler code and data, which is the driver's, not the game's.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Seconds since the launcher's clock reading in PB_LAUNCHED_AT (seconds since the epoch, as the
// measuring script's shell gives them just before it starts the program); -1 without it.
double SecondsSinceLaunch() {
  const char* at = std::getenv("PB_LAUNCHED_AT");
  timespec now{};
  if (!at || clock_gettime(CLOCK_REALTIME, &now) != 0) return -1;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - std::strtod(at, nullptr);
}

}  // namespace

int main(int, char**) {
  const char* t = std::getenv("PB_TIMING");
  const bool timing = t && std::string(t) == "1";
  unsigned long maxFrames = 120;
  if (const char* n = std::getenv("PB_MAX_FRAMES")) maxFrames = std::strtoul(n, nullptr, 10);

  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "cannot open the display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("パズルバトル", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                        960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "cannot draw in the window: %s\n", SDL_GetError());
    return 1;
  }

  SDL_Texture* texture = nullptr;
  if (const char* tx = std::getenv("PB_MINIMAL_TEXTURE"); tx && std::string(tx) == "1") {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 64, 64);
    static Uint32 pixels[64 * 64];
    for (Uint32& p : pixels) p = 0x80ff8040u;
    if (texture) {
      SDL_UpdateTexture(texture, nullptr, pixels, 64 * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(texture, 200, 100, 50);
    }
  }

  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 period = freq / 60;
  Uint64 deadline = SDL_GetPerformanceCounter();
  bool quit = false;
  for (unsigned long frame = 1; !quit; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    SDL_SetRenderDrawColor(renderer, 26, 26, 26, 255);
    SDL_RenderClear(renderer);
    if (texture) {
      const SDL_Rect where{10, 10, 300, 300};
      SDL_RenderCopy(renderer, texture, nullptr, &where);
    }
    SDL_RenderPresent(renderer);
    if (frame == 1 && timing)
      std::fprintf(stderr, "startup: first frame presented %.1f ms after process start\n",
                   SecondsSinceLaunch() * 1000);
    if (maxFrames > 0 && frame >= maxFrames) break;
    deadline += period;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (deadline > now)
      SDL_Delay(static_cast<Uint32>((deadline - now) * 1000 / freq));
    else
      deadline = now;
  }
  if (texture) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
