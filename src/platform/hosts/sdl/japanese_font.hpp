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
// Starts fontconfig's search on a thread of its own, so that it runs while the window opens; the
// next FindJapaneseFont without an override takes its answer.
void FindJapaneseFontAhead();

// A font file mapped into memory (read-only): the pages that the glyphs drawn need are read in as
// they are touched, and the file is never copied. Shared by every font size opened from it.
class FontBytes {
 public:
  FontBytes(const FontBytes&) = delete;
  FontBytes& operator=(const FontBytes&) = delete;
  ~FontBytes();
  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  friend std::shared_ptr<const FontBytes> LoadFontBytes(const std::string& path);
  FontBytes(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  const unsigned char* data_;
  std::size_t size_;
};

// The font file's bytes, mapped once per path while anyone holds them.
// Throws FontNotFound when the file cannot be read.
std::shared_ptr<const FontBytes> LoadFontBytes(const std::string& path);

}  // namespace eng
