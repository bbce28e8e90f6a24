// Build tool: writes the game's icon as PNG at the sizes a desktop and a phone's home screen ask for.
//   pb_icons OUTDIR SIZE...   writes OUTDIR/icon-SIZE.png for each size
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "art/app_icon.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " OUTDIR SIZE...\n";
    return 2;
  }
  const std::string dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::cerr << argv[0] << ": bad size '" << argv[i] << "'\n";
      return 2;
    }
    eng::Sprite icon = art::MakeAppIcon(size);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), size, size, 32, size * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    const std::string path = dir + "/icon-" + std::to_string(size) + ".png";
    const bool ok = s != nullptr && IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
      std::cerr << argv[0] << ": cannot write " << path << ": " << SDL_GetError() << "\n";
      return 1;
    }
  }
  return 0;
}
