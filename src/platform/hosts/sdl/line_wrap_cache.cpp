/*
 * Keeps wrapped labels by text, font size, weight and box width, so that a repeated label is not
 * measured again; Get stamps entries with the frame, and Evict passes them on with the idle and
 * size limits.
 */
#include "platform/hosts/sdl/line_wrap_cache.hpp"

#include <functional>

#include "platform/draw/line_break.hpp"
#include "platform/hosts/sdl/cache_eviction.hpp"

namespace eng {
namespace {

// Texts change often (counters, timers) and are cheap to measure again.
constexpr std::uint64_t kWrapIdleFrames = 120;
constexpr std::size_t kWrapBudget = 1u << 20;

}  // namespace

std::size_t LineWrapCache::KeyHash::operator()(const Key& k) const {
  // Size starts at bit 0, width at 16, bold at 48: 24 px, 300 wide, bold gives 24 + 300 * 65,536 +
  // 2^48. Equal hashes do no harm, as Key's == decides.
  return std::hash<std::string>()(k.text) ^
         std::hash<std::uint64_t>()(static_cast<std::uint64_t>(k.px) |
                                    (static_cast<std::uint64_t>(k.width) << 16) |
                                    (static_cast<std::uint64_t>(k.bold) << 48));
}

// The reference survives later insertions, but not the eviction or clearing of its entry.
const std::string& LineWrapCache::Get(FontCache& fonts, std::string_view text, int px, bool bold, int width,
                                      std::uint64_t frame) {
  Key key{std::string(text), px, width, bold};
  auto it = wraps_.find(key);
  if (it == wraps_.end()) {
    TTF_Font* font = fonts.Get(px, 0, bold, frame);
    std::string piece;  // SDL_ttf wants a terminated string
    auto measure = [&](std::string_view s) {
      piece.assign(s);
      int w = 0, h = 0;
      // A piece that cannot be measured counts as 0 wide.
      if (TTF_SizeUTF8(font, piece.c_str(), &w, &h) != 0) return 0.0f;
      return static_cast<float>(w);
    };
    Entry e;
    e.lines = BreakLines(text, static_cast<float>(width), measure);
    it = wraps_.emplace(std::move(key), std::move(e)).first;
  }
  it->second.lastUsed = frame;
  return it->second.lines;
}

void LineWrapCache::Evict(std::uint64_t frame) { eng::Evict(wraps_, frame, kWrapIdleFrames, kWrapBudget); }

}  // namespace eng
