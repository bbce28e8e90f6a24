/*
 * Maps the font file and starts SDL_ttf on first use, then keeps one open font that Get adjusts to
 * each request. px_, outline_ and bold_ mirror that font's settings. Eviction closes the font but
 * keeps the mapping, so reopening needs no new search.
 */
#include "platform/hosts/sdl/font_cache.hpp"

#include <stdexcept>

namespace eng {
namespace {

constexpr std::uint64_t kFontIdleFrames = 600;

}  // namespace

FontCache::~FontCache() {
  // Fonts must be closed before TTF_Quit.
  font_.reset();
  if (ttfStarted_) TTF_Quit();
}

void FontCache::SetPath(std::string path) {
  // The font reads from the mapping, so it goes first.
  font_.reset();
  bytes_.reset();
  file_.reset();
  override_ = std::move(path);
}

void FontCache::EnsureFile() {
  if (bytes_) return;
  FontFile f = FindJapaneseFont(override_);
  bytes_ = LoadFontBytes(f.path);
  file_ = f;
}

TTF_Font* FontCache::Get(int px, int outline, bool bold, std::uint64_t frame) {
  EnsureFile();
  if (!font_) {
    if (!ttfStarted_) {
      if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
      ttfStarted_ = true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_->data(), static_cast<int>(bytes_->size()));
    // The 1 makes SDL_ttf close rw along with the font.
    font_.reset(TTF_OpenFontIndexRW(rw, 1, px, file_->index));
    if (!font_)
      throw FontNotFound("cannot open the font " + file_->path + ": " + TTF_GetError() +
                         "; install the Debian package fonts-vlgothic or set PB_FONT");
    px_ = px;
    // A newly opened font has no outline and normal style.
    outline_ = 0;
    bold_ = false;
  }
  // Each change empties the font's glyph cache: only what differs is set.
  if (px != px_ && TTF_SetFontSize(font_.get(), px) == 0) px_ = px;
  if (bold != bold_) {
    TTF_SetFontStyle(font_.get(), bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    bold_ = bold;
  }
  if (outline != outline_) {
    TTF_SetFontOutline(font_.get(), outline);
    outline_ = outline;
  }
  lastUsed_ = frame;
  return font_.get();
}

void FontCache::Evict(std::uint64_t frame) {
  // Last used in frame 100, it closes from frame 701 on.
  if (font_ && lastUsed_ + kFontIdleFrames < frame) font_.reset();
}

}  // namespace eng
