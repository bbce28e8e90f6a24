#include "platform/hosts/sdl/font_cache.hpp"

#include <stdexcept>

namespace eng {
namespace {

constexpr std::uint64_t kIdleFrames = 600;

}  // namespace

FontCache::~FontCache() {
  fonts_.clear();
  if (ttfStarted_) TTF_Quit();
}

void FontCache::SetPath(std::string path) {
  fonts_.clear();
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
  auto key = std::make_tuple(px, outline, bold);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    if (!ttfStarted_) {
      if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
      ttfStarted_ = true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_->data(), static_cast<int>(bytes_->size()));
    FontPtr f(TTF_OpenFontIndexRW(rw, 1, px, file_->index));
    if (!f)
      throw FontNotFound("cannot open the font " + file_->path + ": " + TTF_GetError() +
                         "; install the Debian package fonts-vlgothic or set PB_FONT");
    if (bold) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f.get(), outline);
    it = fonts_.emplace(key, Entry{std::move(f), 0}).first;
  }
  it->second.lastUsed = frame;
  return it->second.font.get();
}

void FontCache::Evict(std::uint64_t frame) {
  for (auto it = fonts_.begin(); it != fonts_.end();)
    it = it->second.lastUsed + kIdleFrames < frame ? fonts_.erase(it) : std::next(it);
}

}  // namespace eng
