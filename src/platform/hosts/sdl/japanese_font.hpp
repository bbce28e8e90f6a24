#pragma once
// Finds the font that draws the game's Japanese texts: an override (PB_FONT or a setter), else the
// system's sans-serif font for Japanese through fontconfig, which must really cover kana and kanji.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

// The error for a machine without a usable Japanese font; its message says what to install.
class FontNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FontFile {
  std::string path;
  int index = 0;  // face inside a collection (.ttc)
};

// The font to use: overridePath when not empty, else $PB_FONT when set, else fontconfig's match.
// Throws FontNotFound when there is none (or the override cannot be read).
FontFile FindJapaneseFont(const std::string& overridePath = {});

// The font file's bytes, read once per path and shared by every font size opened from it.
// Throws FontNotFound when the file cannot be read.
std::shared_ptr<const std::vector<unsigned char>> LoadFontBytes(const std::string& path);

}  // namespace eng
