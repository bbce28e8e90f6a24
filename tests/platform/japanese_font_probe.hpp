#pragma once
// Whether the machine has the Japanese font the desktop draws with (tests of text skip without it).
#include "platform/hosts/sdl/japanese_font.hpp"

namespace sdltest {

inline bool HaveJapaneseFont() {
  try {
    eng::FindJapaneseFont();
    return true;
  } catch (const eng::FontNotFound&) {
    return false;
  }
}

}  // namespace sdltest
