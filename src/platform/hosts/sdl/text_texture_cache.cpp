/*
 * Draws a label's lines on the CPU into one RGBA8 canvas, uploads that as a texture and keeps it
 * under the label's key. Get returns a stored entry on a hit; on a miss it renders fill and
 * outline glyphs line by line, reads them through Coverage as plain masks and lets CompositeOver
 * colour them. Get stamps entries with the frame number that Evict later measures idleness
 * against, so both need the same frame counter.
 */
#include "platform/hosts/sdl/text_texture_cache.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/hosts/sdl/cache_eviction.hpp"

namespace eng {
namespace {

// A battle's messages come back every turn (a few seconds apart), and a line of them costs 1 to 2 ms
// of glyph rendering: texts are kept as long as pictures. The counters' and timers' texts that go
// by meanwhile are small; the budget bounds them all.
constexpr std::uint64_t kTextIdleFrames = 600;
constexpr std::size_t kTextBudget = 16u << 20;

// Alpha coverage of an ARGB8888 surface (what SDL_ttf renders) at (x, y).
class Coverage {
 public:
  // An ARGB8888 surface is read in place and must outlive this object; another format is converted
  // to a copy owned here. A null surface or a failed conversion leaves s_ null, so w() and h() are
  // 0 and loops over the mask do nothing.
  explicit Coverage(SDL_Surface* s) {
    if (!s) return;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
      s_ = s;
    } else {
      owned_.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
      s_ = owned_.get();
    }
  }
  int w() const { return s_ ? s_->w : 0; }
  int h() const { return s_ ? s_->h : 0; }
  // Has no bounds check: x and y must lie within w() and h(). Rows are stepped by pitch because a
  // surface may pad them.
  int At(int x, int y) const {
    auto* row = static_cast<const std::uint8_t*>(s_->pixels) + static_cast<std::ptrdiff_t>(y) * s_->pitch;
    std::uint32_t p;
    std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    // The format is defined on the 32-bit value, so alpha is the top byte on any byte order:
    // 0x80ffffff gives 128.
    return static_cast<int>(p >> 24);
  }

 private:
  SDL_Surface* s_ = nullptr;
  SurfacePtr owned_;
};

// Straight-alpha "over" of a coloured coverage mask onto an RGBA8 canvas.
void CompositeOver(std::vector<std::uint8_t>& canvas, int cw, int ch, const Coverage& mask, int ox, int oy,
                   std::uint32_t rgba) {
  // Colours are packed with red in the top byte and alpha in the lowest: 0xff800040 is red 255,
  // green 128, blue 0, alpha 64.
  const float sr = static_cast<float>((rgba >> 24) & 0xff), sg = static_cast<float>((rgba >> 16) & 0xff),
              sb = static_cast<float>((rgba >> 8) & 0xff), salpha = static_cast<float>(rgba & 0xff) / 255.0f;
  // With this and the skip of zero coverage below, sa is above 0, so the division by oa is never
  // by zero.
  if (salpha <= 0) return;
  for (int y = 0; y < mask.h(); ++y) {
    int cy = oy + y;
    if (cy < 0 || cy >= ch) continue;
    for (int x = 0; x < mask.w(); ++x) {
      int cx = ox + x;
      if (cx < 0 || cx >= cw) continue;
      int cov = mask.At(x, y);
      if (cov == 0) continue;
      float sa = static_cast<float>(cov) / 255.0f * salpha;
      std::uint8_t* d = &canvas[(static_cast<std::size_t>(cy) * cw + cx) * 4];
      float da = static_cast<float>(d[3]) / 255.0f;
      float oa = sa + da * (1 - sa);
      // Weights the old colour by its own alpha. On a transparent pixel da is 0, so the result is
      // exactly the new colour; white at coverage 128 over opaque black gives 128.
      auto blend = [&](float s, std::uint8_t dv) {
        return static_cast<std::uint8_t>(std::clamp((s * sa + dv * da * (1 - sa)) / oa + 0.5f, 0.0f, 255.0f));
      };
      d[0] = blend(sr, d[0]);
      d[1] = blend(sg, d[1]);
      d[2] = blend(sb, d[2]);
      d[3] = static_cast<std::uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
    }
  }
}

}  // namespace

std::size_t TextTextureCache::KeyHash::operator()(const TextKey& k) const {
  std::size_t h = std::hash<std::string>()(k.text);
  auto mix = [&h](std::uint64_t v) {
    h ^= std::hash<std::uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  };
  // Packs the small fields into separate bit ranges of one word. Values too large for their range
  // would only cause more collisions, since equality of the whole key decides a match.
  mix(static_cast<std::uint64_t>(k.px) | (static_cast<std::uint64_t>(k.outline) << 16) |
      (static_cast<std::uint64_t>(k.advance) << 32) | (static_cast<std::uint64_t>(k.bold) << 48) |
      (static_cast<std::uint64_t>(k.align) << 50) | (static_cast<std::uint64_t>(k.wrapped) << 52));
  mix((static_cast<std::uint64_t>(k.fill) << 32) | k.stroke);
  return h;
}

// The reference stays valid while other labels are added, but not once Evict or Clear drops the
// entry. Labels with nothing to draw are stored too, without an upload, so they are not rendered
// again on each call.
CachedTexture& TextTextureCache::Get(SDL_Renderer* r, FontCache& fonts, const TextKey& key,
                                     std::uint64_t frame) {
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame;
    return it->second;
  }
  // The font is set for each use: the fill's and the outline's are the same font set two ways.
  auto fill = [&] { return fonts.Get(key.px, 0, key.bold, frame); };
  auto stroke = [&] { return fonts.Get(key.px, key.outline, key.bold, frame); };
  // Only the glyphs' alpha is used; the key's colours come in when compositing.
  const SDL_Color white{255, 255, 255, 255};

  struct Line {
    SurfacePtr fill, stroke;
    int w = 0;
  };
  std::vector<Line> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = key.text.find('\n', start);
    std::string part = key.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!part.empty() && part.back() == '\r') part.pop_back();
    Line ln;
    // An empty line still gets its entry, so the lines after it keep their vertical place.
    if (!part.empty()) {
      ln.fill.reset(TTF_RenderUTF8_Blended(fill(), part.c_str(), white));
      if (key.outline > 0) ln.stroke.reset(TTF_RenderUTF8_Blended(stroke(), part.c_str(), white));
      ln.w = ln.fill ? ln.fill->w : 0;
    }
    lines.push_back(std::move(ln));
    // Tested after the push, so there is at least one line and lines.size() - 1 below cannot wrap
    // around.
    if (end == std::string::npos) break;
    start = end + 1;
  }

  int maxW = 0;
  for (auto& ln : lines) maxW = std::max(maxW, ln.w);
  CachedTexture c;
  c.lastUsed = frame;
  c.serial = ++serial_;
  if (maxW > 0) {
    const int o = key.outline;
    c.w = maxW + 2 * o;
    // Two lines with advance 30, font height 28 and outline 2 give 30 + 28 + 4 = 62 rows.
    c.h = static_cast<int>(lines.size() - 1) * key.advance + TTF_FontHeight(fill()) + 2 * o;
    // Transparent pixels carry the edge colour so that filtering does not darken the edges.
    std::uint32_t edge = o > 0 ? key.stroke : key.fill;
    std::vector<std::uint8_t> canvas(static_cast<std::size_t>(c.w) * c.h * 4, 0);
    for (std::size_t i = 0; i < canvas.size(); i += 4) {
      canvas[i] = static_cast<std::uint8_t>(edge >> 24);
      canvas[i + 1] = static_cast<std::uint8_t>(edge >> 16);
      canvas[i + 2] = static_cast<std::uint8_t>(edge >> 8);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      int lx = key.align == HAlign::Left    ? 0
               : key.align == HAlign::Right ? maxW - lines[i].w
                                            : (maxW - lines[i].w) / 2;
      int ly = static_cast<int>(i) * key.advance;
      if (lines[i].stroke)
        CompositeOver(canvas, c.w, c.h, Coverage(lines[i].stroke.get()), lx, ly, key.stroke);
      // The outline goes down first and the fill over it. The outlined glyphs extend o pixels
      // further on each side, hence the shift by o.
      if (lines[i].fill)
        CompositeOver(canvas, c.w, c.h, Coverage(lines[i].fill.get()), lx + o, ly + o, key.fill);
    }
    c.tex = UploadRgba(r, canvas.data(), c.w, c.h, c.w * 4);
    // The canvas is moved away only after the upload has read it.
    if (keepPixels_ && c.tex) c.pixels = std::move(canvas);
  }
  return texts_.emplace(key, std::move(c)).first->second;
}

void TextTextureCache::Evict(std::uint64_t frame) { eng::Evict(texts_, frame, kTextIdleFrames, kTextBudget); }

}  // namespace eng
