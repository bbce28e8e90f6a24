// Opens the SDL libraries on the first call of one of their functions (see sdl_library.hpp).
#include "platform/hosts/sdl/sdl_library.hpp"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace eng::sdl_library {
namespace {

void* Open(const char* file) {
  // Already mapped when the program was linked with it (the tests): the same library is found.
  void* lib = ::dlopen(file, RTLD_NOW | RTLD_GLOBAL);
  if (!lib) {
    const char* why = ::dlerror();
    throw std::runtime_error(std::string("cannot open ") + file + ": " + (why ? why : "not found"));
  }
  return lib;
}

template <class Fn>
void Find(void* lib, const char* file, const char* name, Fn& slot) {
  void* at = ::dlsym(lib, name);
  if (!at) throw std::runtime_error(std::string(file) + " has no " + name);
  slot = reinterpret_cast<Fn>(at);
}

Calls Load() {
  Calls c;
  constexpr const char* kSdl = "libSDL2-2.0.so.0";
  constexpr const char* kTtf = "libSDL2_ttf-2.0.so.0";
  void* sdl = Open(kSdl);
  void* ttf = Open(kTtf);
#define PB_SDL_FIND(f) Find(sdl, kSdl, #f, c.f##_);
#define PB_TTF_FIND(f) Find(ttf, kTtf, #f, c.f##_);
  PB_SDL_CALLS(PB_SDL_FIND)
  PB_TTF_CALLS(PB_TTF_FIND)
#undef PB_SDL_FIND
#undef PB_TTF_FIND
  return c;
}

}  // namespace

const Calls& Get() {
  static const Calls calls = Load();  // a failed load throws, and is tried again at the next call
  return calls;
}

}  // namespace eng::sdl_library
