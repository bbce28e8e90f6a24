#include "platform/hosts/sdl/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

#include "platform/draw/line_break.hpp"
#include "platform/hosts/sdl/dirty_regions.hpp"
#include "platform/hosts/sdl/japanese_font.hpp"
#include "platform/hosts/sdl/pixel_target.hpp"

namespace eng {
namespace {

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct FontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// Textures not drawn for this many frames are let go; a byte budget bounds each cache as well.
// Texts change often (counters, timers) and are cheap to make again, so they go sooner.
constexpr std::uint64_t kSpriteIdleFrames = 600;
constexpr std::uint64_t kTextIdleFrames = 120;
constexpr std::size_t kSpriteBudget = 64u << 20;
constexpr std::size_t kTextBudget = 16u << 20;
constexpr std::size_t kCircleBudget = 16u << 20;
constexpr std::size_t kWrapBudget = 1u << 20;
// Pictures drawn straight into a software renderer's pixels: each sprite premultiplied once, and
// copies at the sizes it is drawn. A copy at a size that keeps changing (tweens, particles) would
// be made for one frame only: such sizes are sampled on the fly instead (see SdlRenderer::Impl).
constexpr std::uint64_t kScaledIdleFrames = 120;
// A battle keeps about 10 MiB of copies at 1080 x 1920 (most of it the background); the budgets leave
// room for a scene change's overlap and no more.
constexpr std::size_t kBaseBudget = 16u << 20;
constexpr std::size_t kScaledBudget = 24u << 20;
// Larger copies (a zoom far past the screen) are not kept: only their visible part is drawn.
constexpr std::int64_t kMaxScaledPixels = 4 * 1080 * 1920;

struct CachedTexture {
  TexturePtr tex;  // null for a text that draws nothing (only spaces or line breaks)
  int w = 0, h = 0;
  std::uint64_t lastUsed = 0;
  std::uint64_t serial = 0;  // texts: a new one for every texture made
  std::size_t bytes() const { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }
};

struct CachedPicture {
  Picture pic;
  std::uint64_t lastUsed = 0;
  std::size_t bytes() const { return pic.bytes(); }
};
struct ScaledKey {
  std::uint64_t id = 0;
  int w = 0, h = 0;
  bool operator==(const ScaledKey&) const = default;
};
struct ScaledKeyHash {
  std::size_t operator()(const ScaledKey& k) const {
    return std::hash<std::uint64_t>()(
        k.id * 0x9e3779b97f4a7c15ull ^
        ((static_cast<std::uint64_t>(k.w) << 32) | static_cast<std::uint32_t>(k.h)));
  }
};
struct SizeSeen {
  std::uint64_t lastUsed = 0;
  std::size_t bytes() const { return 0; }
};
struct CachedQuadrant {
  std::vector<std::uint8_t> cover;
  std::uint64_t lastUsed = 0;
  std::size_t bytes() const { return cover.size(); }
};
struct CachedCorners {
  RoundCorners corners;
  std::uint64_t lastUsed = 0;
  std::size_t bytes() const { return corners.bytes(); }
};

// The byte order of a 32-bit surface with alpha (or nothing) in byte 3; false for other layouts.
bool OrderOf(const SDL_Surface* s, PixelOrder& order) {
  if (!s || !s->format || s->format->BytesPerPixel != 4 || SDL_ISPIXELFORMAT_INDEXED(s->format->format))
    return false;
  auto byteOf = [](Uint32 mask) {
    for (int i = 0; i < 4; ++i) {
      const int shift = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 8 * i : 8 * (3 - i);
      if (mask == (Uint32{0xff} << shift)) return i;
    }
    return -1;
  };
  const SDL_PixelFormat* f = s->format;
  order = {byteOf(f->Rmask), byteOf(f->Gmask), byteOf(f->Bmask)};
  const int a = f->Amask ? byteOf(f->Amask) : 3;
  return a == 3 && order.r >= 0 && order.g >= 0 && order.b >= 0 && order.r != order.g && order.g != order.b &&
         order.r != order.b && order.r != 3 && order.g != 3 && order.b != 3;
}

template <class Map>
void Evict(Map& cache, std::uint64_t frame, std::uint64_t maxIdle, std::size_t budget) {
  std::size_t total = 0;
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.lastUsed + maxIdle < frame) {
      it = cache.erase(it);
    } else {
      total += it->second.bytes();
      ++it;
    }
  }
  if (total <= budget) return;
  std::vector<std::pair<std::uint64_t, typename Map::key_type>> byAge;
  for (auto& [k, v] : cache) byAge.emplace_back(v.lastUsed, k);
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [used, k] : byAge) {
    if (total <= budget || used == frame) break;  // never drop what this frame drew
    auto it = cache.find(k);
    total -= it->second.bytes();
    cache.erase(it);
  }
}

Uint8 To8(float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

Rgba8 ToRgba8(Color c) { return {To8(c.r), To8(c.g), To8(c.b), To8(c.a)}; }

std::uint32_t Pack(Color c) {
  return (std::uint32_t{To8(c.r)} << 24) | (std::uint32_t{To8(c.g)} << 16) | (std::uint32_t{To8(c.b)} << 8) |
         To8(c.a);
}

// Sizes are quantised so that smoothly scaled labels share a few fonts and textures.
int QuantiseFontPixels(float px) {
  if (!(px >= 1.0f)) return 0;
  int p = static_cast<int>(std::lround(px));
  if (p <= 24) return p;
  if (p <= 64) return (p + 1) / 2 * 2;
  return std::min((p + 2) / 4 * 4, 512);
}

// Straight-alpha pixels filtered bilinearly take the colour of their transparent neighbours; give
// transparent pixels the average colour of their visible neighbours so edges do not darken.
// src: the straight-alpha pixels (px starts as their copy).
void BleedIntoTransparent(std::vector<std::uint8_t>& px, const std::uint8_t* src, int w, int h) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
      if (src[i + 3] != 0) continue;
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          std::size_t j = (static_cast<std::size_t>(ny) * w + nx) * 4;
          if (src[j + 3] == 0) continue;
          r += src[j];
          g += src[j + 1];
          b += src[j + 2];
          ++n;
        }
      if (n == 0) continue;
      px[i] = static_cast<std::uint8_t>(r / n);
      px[i + 1] = static_cast<std::uint8_t>(g / n);
      px[i + 2] = static_cast<std::uint8_t>(b / n);
    }
  }
}

struct TextKey {
  std::string text;  // for a wrapped label, its lines as broken
  int px = 0, outline = 0, advance = 0;
  bool bold = false;
  bool wrapped = false;
  HAlign align = HAlign::Center;
  std::uint32_t fill = 0, stroke = 0;  // colours with their alpha relative to the label's opacity
  bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
  std::size_t operator()(const TextKey& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    auto mix = [&h](std::uint64_t v) {
      h ^= std::hash<std::uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    mix(static_cast<std::uint64_t>(k.px) | (static_cast<std::uint64_t>(k.outline) << 16) |
        (static_cast<std::uint64_t>(k.advance) << 32) | (static_cast<std::uint64_t>(k.bold) << 48) |
        (static_cast<std::uint64_t>(k.align) << 50) | (static_cast<std::uint64_t>(k.wrapped) << 52));
    mix((static_cast<std::uint64_t>(k.fill) << 32) | k.stroke);
    return h;
  }
};

// Where a label's lines break depends only on its text, font and box width, not on its colours:
// kept apart from the textures so that a static label is measured once.
struct WrapKey {
  std::string text;
  int px = 0, width = 0;
  bool bold = false;
  bool operator==(const WrapKey&) const = default;
};
struct WrapKeyHash {
  std::size_t operator()(const WrapKey& k) const {
    return std::hash<std::string>()(k.text) ^
           std::hash<std::uint64_t>()(static_cast<std::uint64_t>(k.px) | (static_cast<std::uint64_t>(k.width) << 16) |
                                      (static_cast<std::uint64_t>(k.bold) << 48));
  }
};
struct WrapEntry {
  std::string lines;
  std::uint64_t lastUsed = 0;
  std::size_t bytes() const { return lines.size() * 2; }  // about the key's text and the lines
};

struct FontEntry {
  FontPtr font;
  std::uint64_t lastUsed = 0;
};

// Alpha coverage of an ARGB8888 surface (what SDL_ttf renders) at (x, y).
class Coverage {
 public:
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
  int At(int x, int y) const {
    auto* row = static_cast<const std::uint8_t*>(s_->pixels) + static_cast<std::ptrdiff_t>(y) * s_->pitch;
    std::uint32_t p;
    std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
    return static_cast<int>(p >> 24);
  }

 private:
  SDL_Surface* s_ = nullptr;
  SurfacePtr owned_;
};

// Straight-alpha "over" of a coloured coverage mask onto an RGBA8 canvas.
void CompositeOver(std::vector<std::uint8_t>& canvas, int cw, int ch, const Coverage& mask, int ox, int oy,
                   std::uint32_t rgba) {
  const float sr = static_cast<float>((rgba >> 24) & 0xff), sg = static_cast<float>((rgba >> 16) & 0xff),
              sb = static_cast<float>((rgba >> 8) & 0xff), salpha = static_cast<float>(rgba & 0xff) / 255.0f;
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

// --- letterbox ---------------------------------------------------------------------------------

Letterbox Letterbox::Fit(int logicalW, int logicalH, int outputW, int outputH) {
  Letterbox lb;
  lb.outputWidth = outputW;
  lb.outputHeight = outputH;
  if (logicalW <= 0 || logicalH <= 0 || outputW <= 0 || outputH <= 0) return lb;
  lb.scale = std::min(static_cast<float>(outputW) / logicalW, static_cast<float>(outputH) / logicalH);
  lb.x = (outputW - logicalW * lb.scale) / 2;
  lb.y = (outputH - logicalH * lb.scale) / 2;
  return lb;
}

Vec2 Letterbox::ToLogical(float ox, float oy, int logicalH) const {
  float s = scale > 0 ? scale : 1;
  return {(ox - x) / s, static_cast<float>(logicalH) - (oy - y) / s};
}

// --- renderer ----------------------------------------------------------------------------------

struct SdlRenderer::Impl {
  // Declared first so that they go last: the caches' textures belong to the renderer, and the
  // software renderer draws into the surface.
  SurfacePtr surface;
  std::unique_ptr<SDL_Renderer, RendererDeleter> ownedRenderer;
  SDL_Renderer* r = nullptr;
  bool ttfStarted = false;

  Letterbox lb;
  int logicalW = 0, logicalH = 0;
  std::uint64_t frame = 1;
  // On a canvas the screen's clear waits for the first thing drawn: a picture that covers the whole
  // screen opaquely makes it needless (a battle's background), so a frame clears at most once.
  bool clearPending = false;
  Rgba8 clearColour;
  SDL_Rect screenRect{};

  std::string fontOverride;
  std::optional<FontFile> fontFile;
  std::shared_ptr<const FontBytes> fontBytes;  // fonts opened on this mapping of the file
  std::map<std::tuple<int, int, bool>, FontEntry> fonts;

  std::unordered_map<std::uint64_t, CachedTexture> sprites;
  std::unordered_map<int, CachedTexture> circles;
  std::unordered_map<TextKey, CachedTexture, TextKeyHash> texts;
  std::unordered_map<WrapKey, WrapEntry, WrapKeyHash> wraps;

  // Sprites and shapes go straight into the output's pixels when those can be reached (a software
  // renderer's surface), during a frame; canvas is empty when drawing through SDL.
  bool softwareWindow = false;  // a window's software renderer: it draws into the window's surface
  PixelTarget canvas;
  PixelOrder canvasOrder;
  std::unordered_map<std::uint64_t, CachedPicture> bases;  // premultiplied, at the sprite's own size
  std::unordered_map<ScaledKey, CachedPicture, ScaledKeyHash> scaled;
  std::unordered_map<ScaledKey, SizeSeen, ScaledKeyHash> sizesSeen;  // sizes last sampled on the fly
  std::unordered_map<int, CachedQuadrant> quadrants;
  std::unordered_map<std::uint64_t, CachedCorners> corners;  // by radius and colour

  // A frame on a canvas is drawn at its end: its draws are kept until then (keys[i] with ops[i]),
  // so that an off-screen canvas, which still holds the last frame, is drawn again only where the
  // draws differ from the last frame's (see dirty_regions.hpp).
  enum OpKind : std::uint8_t { kFill = 1, kRounded, kPicture, kStretched, kText };
  struct CanvasOp {
    const Picture* pic = nullptr;           // kPicture, kStretched
    const RoundCorners* round = nullptr;    // kRounded
    SDL_Texture* tex = nullptr;             // kText
    Rgba8 colour;                           // the fill's colour, the picture's tint, the text's opacity
    bool covers = false;                    // kPicture: opaque and untinted over the whole screen
  };
  std::vector<DrawKey> keys, lastKeys;
  std::vector<CanvasOp> ops;
  std::size_t opsDone = 0;       // drawn already, for a read in the middle of the frame
  bool clearOnCanvas = false;    // the frame's clear is the canvas's to do (else SDL did it)
  bool lastValid = false;        // the canvas holds the frame of lastKeys, cleared with lastClear
  Rgba8 lastClear;
  PixelRect lastScreen;
  bool partialRedraw = true;
  std::uint64_t redrawnPixels = 0;
  std::uint64_t textSerial = 0;

  ~Impl() {
    wraps.clear();
    texts.clear();
    circles.clear();
    sprites.clear();
    fonts.clear();
    if (ttfStarted) TTF_Quit();
  }

  SDL_FRect ToOutput(const Rect& rc) const {
    const float s = lb.scale;
    return {lb.x + rc.x * s, lb.y + (static_cast<float>(logicalH) - rc.y - rc.h) * s, rc.w * s, rc.h * s};
  }

  // Edges rounded to whole output pixels so that neighbouring shapes meet without seams; a shape
  // thinner than a pixel still covers one.
  static SDL_Rect Snap(const SDL_FRect& f) {
    int x0 = static_cast<int>(std::lround(f.x)), x1 = static_cast<int>(std::lround(f.x + f.w));
    int y0 = static_cast<int>(std::lround(f.y)), y1 = static_cast<int>(std::lround(f.y + f.h));
    if (x1 == x0 && f.w > 0) ++x1;
    if (y1 == y0 && f.h > 0) ++y1;
    return {x0, y0, x1 - x0, y1 - y0};
  }

  void SetDrawColor(Color c) { SDL_SetRenderDrawColor(r, To8(c.r), To8(c.g), To8(c.b), To8(c.a)); }

  static void Modulate(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, To8(c.r), To8(c.g), To8(c.b));
    SDL_SetTextureAlphaMod(t, To8(c.a));
  }

  TexturePtr Upload(const std::vector<std::uint8_t>& rgba, int w, int h) {
    TexturePtr t(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!t) return t;
    SDL_UpdateTexture(t.get(), nullptr, rgba.data(), w * 4);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
  }

  // At the start of a frame, once SDL has cleared it.
  void AttachCanvas(const SDL_Rect& screen) {
    canvas = {};
    SDL_Surface* s = surface.get();
    if (!s && softwareWindow && !SDL_GetRenderTarget(r))
      if (SDL_Window* w = SDL_RenderGetWindow(r)) s = SDL_GetWindowSurface(w);
    PixelOrder order;
    if (!s || SDL_MUSTLOCK(s) || !s->pixels || !OrderOf(s, order)) {
      lastValid = false;
      return;
    }
    if (!(order == canvasOrder)) {
      lastValid = false;
      bases.clear();
      scaled.clear();
      corners.clear();
      canvasOrder = order;
    }
    SDL_RenderFlush(r);
    canvas = PixelTarget(static_cast<std::uint8_t*>(s->pixels), s->w, s->h, s->pitch, order);
    canvas.SetClip({screen.x, screen.y, screen.w, screen.h});
  }

  const Picture& Base(const Sprite& s) {
    auto it = bases.find(s.id);
    if (it == bases.end() || it->second.pic.width != s.width || it->second.pic.height != s.height) {
      CachedPicture c;
      c.pic = Premultiply(s.rgba.data(), s.width, s.height, canvasOrder);
      it = bases.insert_or_assign(s.id, std::move(c)).first;
    }
    it->second.lastUsed = frame;
    return it->second.pic;
  }

  // The sprite at w x h, or null when it is better sampled on the fly: a size that keeps changing
  // (a tween, particles) would cost a whole resampling for one frame's use.
  const Picture* Scaled(const Sprite& s, int w, int h) {
    const bool known = bases.count(s.id) > 0;
    const Picture& base = Base(s);
    if (w == base.width && h == base.height) return &base;
    const ScaledKey key{s.id, w, h};
    if (auto it = scaled.find(key); it != scaled.end()) {
      it->second.lastUsed = frame;
      return &it->second.pic;
    }
    if (static_cast<std::int64_t>(w) * h > kMaxScaledPixels) return nullptr;
    // Kept: a sprite's first size (most pictures never change size), or one drawn a frame before.
    auto seen = sizesSeen.find(key);
    if (known && (seen == sizesSeen.end() || seen->second.lastUsed + 1 < frame)) {
      sizesSeen[key].lastUsed = frame;
      return nullptr;
    }
    if (seen != sizesSeen.end()) sizesSeen.erase(seen);
    CachedPicture c;
    c.pic = Resample(base, w, h);
    c.lastUsed = frame;
    return &scaled.insert_or_assign(key, std::move(c)).first->second.pic;
  }

  const RoundCorners& Corners(int radius, Rgba8 c) {
    const std::uint64_t key = (static_cast<std::uint64_t>(radius) << 32) | (std::uint32_t{c.r} << 24) |
                              (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
    auto it = corners.find(key);
    if (it == corners.end()) {
      auto q = quadrants.find(radius);
      if (q == quadrants.end()) q = quadrants.emplace(radius, CachedQuadrant{DiscQuadrant(radius), 0}).first;
      q->second.lastUsed = frame;
      it = corners.emplace(key, CachedCorners{MakeRoundCorners(q->second.cover, radius, c, canvasOrder), 0})
               .first;
    }
    it->second.lastUsed = frame;
    return it->second.corners;
  }

  // Clears the screen if that is still to be done (before anything is drawn on it).
  void ClearNow() {
    if (!clearPending) return;
    clearPending = false;
    canvas.Fill({screenRect.x, screenRect.y, screenRect.w, screenRect.h}, clearColour);
  }

  PixelRect ScreenPixels() const { return {screenRect.x, screenRect.y, screenRect.w, screenRect.h}; }

  void Record(OpKind kind, std::uint64_t what, const SDL_Rect& at, const CanvasOp& op) {
    keys.push_back({kind, what, {at.x, at.y, at.w, at.h}, op.colour.r | (std::uint32_t{op.colour.g} << 8) |
                                                             (std::uint32_t{op.colour.b} << 16) |
                                                             (std::uint32_t{op.colour.a} << 24)});
    ops.push_back(op);
  }

  void Execute(const DrawKey& k, const CanvasOp& op) {
    const PixelRect& at = k.rect;
    switch (k.kind) {
      case kFill:
        SDL_RenderFlush(r);
        ClearNow();
        canvas.Fill(at, op.colour);
        break;
      case kRounded:
        SDL_RenderFlush(r);
        ClearNow();
        canvas.FillRounded(at, *op.round, op.colour);
        break;
      case kPicture:
        SDL_RenderFlush(r);
        if (op.covers)
          clearPending = false;
        else
          ClearNow();
        canvas.Draw(*op.pic, at.x, at.y, op.colour);
        break;
      case kStretched:
        SDL_RenderFlush(r);
        ClearNow();
        canvas.DrawStretched(*op.pic, at, op.colour);
        break;
      case kText: {
        ClearNow();  // SDL draws the text over the canvas's pixels
        const SDL_Rect d{at.x, at.y, at.w, at.h};
        SDL_SetTextureColorMod(op.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(op.tex, op.colour.a);
        SDL_RenderCopy(r, op.tex, nullptr, &d);
        break;
      }
      default:
        break;
    }
  }

  // Draws ops [from, to) inside region (clipped to it), the frame's clear first if clear.
  void Replay(const PixelRect& region, std::size_t from, std::size_t to, bool clear) {
    canvas.SetClip(region);
    const SDL_Rect rc{region.x, region.y, region.w, region.h};
    SDL_RenderSetClipRect(r, &rc);
    clearPending = clear;
    for (std::size_t i = from; i < to; ++i) {
      const PixelRect& a = keys[i].rect;
      if (a.x < region.x + region.w && region.x < a.x + a.w && a.y < region.y + region.h &&
          region.y < a.y + a.h)
        Execute(keys[i], ops[i]);
    }
    ClearNow();
    SDL_RenderFlush(r);
    redrawnPixels += static_cast<std::uint64_t>(region.w) * static_cast<std::uint64_t>(region.h);
  }

  // The draws recorded so far, now (a read in the middle of a frame); the rest follow at its end.
  void DrawRecorded() {
    if (!canvas) return;
    Replay(ScreenPixels(), opsDone, ops.size(), clearOnCanvas && opsDone == 0);
    opsDone = ops.size();
    lastValid = false;
  }

  void FinishCanvasFrame() {
    const PixelRect screen = ScreenPixels();
    redrawnPixels = 0;
    const bool comparable = partialRedraw && surface && clearOnCanvas && opsDone == 0 && lastValid &&
                            lastClear.r == clearColour.r && lastClear.g == clearColour.g &&
                            lastClear.b == clearColour.b && lastScreen.x == screen.x && lastScreen.y == screen.y &&
                            lastScreen.w == screen.w && lastScreen.h == screen.h;
    if (comparable) {
      for (const PixelRect& region : DirtyRegions(lastKeys, keys, screen)) Replay(region, 0, ops.size(), true);
    } else {
      Replay(screen, opsDone, ops.size(), clearOnCanvas && opsDone == 0);
    }
    lastValid = partialRedraw && surface && clearOnCanvas && opsDone == 0;
    lastClear = clearColour;
    lastScreen = screen;
    std::swap(lastKeys, keys);
    keys.clear();
    ops.clear();
    opsDone = 0;
  }

  // Whether o shows inside the canvas's clip at all.
  bool OnCanvas(const SDL_Rect& o) const {
    const PixelRect& c = canvas.clip();
    return o.w > 0 && o.h > 0 && o.x < c.x + c.w && o.y < c.y + c.h && o.x + o.w > c.x && o.y + o.h > c.y;
  }

  SDL_Texture* SpriteTexture(const Sprite& s) {
    auto it = sprites.find(s.id);
    if (it == sprites.end() || it->second.w != s.width || it->second.h != s.height) {
      std::vector<std::uint8_t> px(s.rgba.begin(),
                                   s.rgba.begin() + static_cast<std::ptrdiff_t>(s.width) * s.height * 4);
      BleedIntoTransparent(px, s.rgba.data(), s.width, s.height);
      CachedTexture c;
      c.tex = Upload(px, s.width, s.height);
      c.w = s.width;
      c.h = s.height;
      it = sprites.insert_or_assign(s.id, std::move(c)).first;
    }
    it->second.lastUsed = frame;
    return it->second.tex.get();
  }

  // A white disc of this radius with anti-aliased edge; its quarters are the rounded corners.
  SDL_Texture* Disc(int radius) {
    auto it = circles.find(radius);
    if (it == circles.end()) {
      int d = radius * 2;
      std::vector<std::uint8_t> px(static_cast<std::size_t>(d) * d * 4, 255);
      for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
          float dx = static_cast<float>(x) + 0.5f - static_cast<float>(radius);
          float dy = static_cast<float>(y) + 0.5f - static_cast<float>(radius);
          float cover =
              std::clamp(static_cast<float>(radius) - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
          px[(static_cast<std::size_t>(y) * d + x) * 4 + 3] = To8(cover);
        }
      CachedTexture c;
      c.tex = Upload(px, d, d);
      if (c.tex) SDL_SetTextureScaleMode(c.tex.get(), SDL_ScaleModeNearest);
      c.w = c.h = d;
      it = circles.emplace(radius, std::move(c)).first;
    }
    it->second.lastUsed = frame;
    return it->second.tex.get();
  }

  void EnsureFontFile() {
    if (fontBytes) return;
    FontFile f = FindJapaneseFont(fontOverride);
    fontBytes = LoadFontBytes(f.path);
    fontFile = f;
  }

  TTF_Font* Font(int px, int outline, bool bold) {
    EnsureFontFile();
    auto key = std::make_tuple(px, outline, bold);
    auto it = fonts.find(key);
    if (it == fonts.end()) {
      if (!ttfStarted) {
        if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        ttfStarted = true;
      }
      SDL_RWops* rw = SDL_RWFromConstMem(fontBytes->data(), static_cast<int>(fontBytes->size()));
      FontPtr f(TTF_OpenFontIndexRW(rw, 1, px, fontFile->index));
      if (!f)
        throw FontNotFound("cannot open the font " + fontFile->path + ": " + TTF_GetError() +
                           "; install the Debian package fonts-vlgothic or set PB_FONT");
      if (bold) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
      if (outline > 0) TTF_SetFontOutline(f.get(), outline);
      it = fonts.emplace(key, FontEntry{std::move(f), 0}).first;
    }
    it->second.lastUsed = frame;
    return it->second.font.get();
  }

  // text broken into lines no wider than width output pixels at this font.
  const std::string& Wrapped(std::string_view text, int px, bool bold, int width) {
    WrapKey key{std::string(text), px, width, bold};
    auto it = wraps.find(key);
    if (it == wraps.end()) {
      TTF_Font* font = Font(px, 0, bold);
      std::string piece;  // SDL_ttf wants a terminated string
      auto measure = [&](std::string_view s) {
        piece.assign(s);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, piece.c_str(), &w, &h) != 0) return 0.0f;
        return static_cast<float>(w);
      };
      WrapEntry e;
      e.lines = BreakLines(text, static_cast<float>(width), measure);
      it = wraps.emplace(std::move(key), std::move(e)).first;
    }
    it->second.lastUsed = frame;
    return it->second.lines;
  }

  CachedTexture& TextTexture(const TextKey& key) {
    auto it = texts.find(key);
    if (it != texts.end()) {
      it->second.lastUsed = frame;
      return it->second;
    }
    TTF_Font* fill = Font(key.px, 0, key.bold);
    TTF_Font* stroke = key.outline > 0 ? Font(key.px, key.outline, key.bold) : nullptr;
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
      if (!part.empty()) {
        ln.fill.reset(TTF_RenderUTF8_Blended(fill, part.c_str(), white));
        if (stroke) ln.stroke.reset(TTF_RenderUTF8_Blended(stroke, part.c_str(), white));
        ln.w = ln.fill ? ln.fill->w : 0;
      }
      lines.push_back(std::move(ln));
      if (end == std::string::npos) break;
      start = end + 1;
    }

    int maxW = 0;
    for (auto& ln : lines) maxW = std::max(maxW, ln.w);
    CachedTexture c;
    c.lastUsed = frame;
    c.serial = ++textSerial;
    if (maxW > 0) {
      const int o = key.outline;
      c.w = maxW + 2 * o;
      c.h = static_cast<int>(lines.size() - 1) * key.advance + TTF_FontHeight(fill) + 2 * o;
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
        if (lines[i].fill)
          CompositeOver(canvas, c.w, c.h, Coverage(lines[i].fill.get()), lx + o, ly + o, key.fill);
      }
      c.tex = Upload(canvas, c.w, c.h);
    }
    return texts.emplace(key, std::move(c)).first->second;
  }
};

SdlRenderer::SdlRenderer(int logicalWidth, int logicalHeight)
    : logicalW_(logicalWidth), logicalH_(logicalHeight), impl_(std::make_unique<Impl>()) {
  impl_->logicalW = logicalWidth;
  impl_->logicalH = logicalHeight;
  impl_->lb = Letterbox::Fit(logicalWidth, logicalHeight, logicalWidth, logicalHeight);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int logicalWidth, int logicalHeight)
    : SdlRenderer(logicalWidth, logicalHeight) {
  if (!renderer) throw std::invalid_argument("SdlRenderer needs an SDL renderer");
  impl_->r = renderer;
  SDL_RendererInfo info{};
  impl_->softwareWindow =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  std::unique_ptr<SDL_Renderer, RendererDeleter> sw(SDL_CreateSoftwareRenderer(surface.get()));
  if (!sw) return nullptr;
  std::unique_ptr<SdlRenderer> out(new SdlRenderer(w, h));
  out->impl_->r = sw.get();
  out->impl_->surface = std::move(surface);
  out->impl_->ownedRenderer = std::move(sw);
  return out;
}

SdlRenderer::~SdlRenderer() = default;

Letterbox SdlRenderer::CurrentLetterbox() const {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(impl_->r, &ow, &oh);
  return Letterbox::Fit(logicalW_, logicalH_, ow, oh);
}

void SdlRenderer::Begin(Color clear) {
  Impl& m = *impl_;
  ++m.frame;
  m.lb = CurrentLetterbox();
  m.clearPending = false;
  SDL_RenderSetClipRect(m.r, nullptr);
  SDL_Rect screen =
      Impl::Snap(m.ToOutput({0, 0, static_cast<float>(logicalW_), static_cast<float>(logicalH_)}));
  m.screenRect = screen;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(m.r, &ow, &oh);
  // The bars beside or above and below the screen, where the output shows past it.
  SDL_Rect bars[4];
  int nbars = 0;
  if (screen.y > 0) bars[nbars++] = {0, 0, ow, screen.y};
  if (screen.y + screen.h < oh) bars[nbars++] = {0, screen.y + screen.h, ow, oh - screen.y - screen.h};
  if (screen.x > 0) bars[nbars++] = {0, screen.y, screen.x, screen.h};
  if (screen.x + screen.w < ow) bars[nbars++] = {screen.x + screen.w, screen.y, ow - screen.x - screen.w, screen.h};
  m.AttachCanvas(screen);
  m.keys.clear();
  m.ops.clear();
  m.opsDone = 0;
  const Rgba8 colour = ToRgba8(clear);
  m.clearOnCanvas = m.canvas && colour.a == 255;
  if (m.clearOnCanvas) {
    // Every pixel is written once: the bars black now, the screen when the first thing is drawn.
    m.canvas.SetClip({0, 0, ow, oh});
    for (int i = 0; i < nbars; ++i) m.canvas.Fill({bars[i].x, bars[i].y, bars[i].w, bars[i].h}, {0, 0, 0, 255});
    m.canvas.SetClip({screen.x, screen.y, screen.w, screen.h});
    m.clearColour = colour;
    m.clearPending = true;
  } else {
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);
    m.SetDrawColor(clear);
    if (nbars == 0) {
      SDL_RenderClear(m.r);
    } else {
      SDL_RenderFillRect(m.r, &screen);
      SDL_SetRenderDrawColor(m.r, 0, 0, 0, 255);
      SDL_RenderFillRects(m.r, bars, nbars);
    }
    if (m.canvas) SDL_RenderFlush(m.r);
  }
  // Nothing is drawn over the bars.
  SDL_RenderSetClipRect(m.r, &screen);
  SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::FillRect(const Rect& r, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  SDL_Rect o = Impl::Snap(impl_->ToOutput(r));
  if (impl_->canvas) {
    if (!impl_->OnCanvas(o)) return;
    Impl::CanvasOp op;
    op.colour = ToRgba8(c);
    impl_->Record(Impl::kFill, 0, o, op);
    return;
  }
  impl_->SetDrawColor(c);
  SDL_RenderFillRect(impl_->r, &o);
}

void SdlRenderer::FillRoundedRect(const Rect& r, float radius, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  Impl& m = *impl_;
  SDL_Rect o = Impl::Snap(m.ToOutput(r));
  int rad = static_cast<int>(std::lround(radius * m.lb.scale));
  rad = std::min({rad, o.w / 2, o.h / 2});
  if (m.canvas) {
    if (!m.OnCanvas(o)) return;
    Impl::CanvasOp op;
    op.colour = ToRgba8(c);
    if (rad >= 1) {
      op.round = &m.Corners(rad, op.colour);
      m.Record(Impl::kRounded, static_cast<std::uint64_t>(rad), o, op);
    } else {
      m.Record(Impl::kFill, 0, o, op);
    }
    return;
  }
  SDL_Texture* disc = rad >= 1 ? m.Disc(rad) : nullptr;
  if (!disc) {
    m.SetDrawColor(c);
    SDL_RenderFillRect(m.r, &o);
    return;
  }
  Impl::Modulate(disc, c);
  const SDL_Rect corners[4][2] = {
      {{0, 0, rad, rad}, {o.x, o.y, rad, rad}},
      {{rad, 0, rad, rad}, {o.x + o.w - rad, o.y, rad, rad}},
      {{0, rad, rad, rad}, {o.x, o.y + o.h - rad, rad, rad}},
      {{rad, rad, rad, rad}, {o.x + o.w - rad, o.y + o.h - rad, rad, rad}},
  };
  for (auto& [src, dst] : corners) SDL_RenderCopy(m.r, disc, &src, &dst);
  // The rest as three rectangles that do not overlap (overlaps would show with translucent colours).
  SDL_Rect parts[3];
  int n = 0;
  if (o.w > 2 * rad) {
    parts[n++] = {o.x + rad, o.y, o.w - 2 * rad, rad};
    parts[n++] = {o.x + rad, o.y + o.h - rad, o.w - 2 * rad, rad};
  }
  if (o.h > 2 * rad) parts[n++] = {o.x, o.y + rad, o.w, o.h - 2 * rad};
  m.SetDrawColor(c);
  if (n > 0) SDL_RenderFillRects(m.r, parts, n);
}

void SdlRenderer::DrawSprite(const Sprite& s, const Rect& r, Color tint) {
  if (r.w <= 0 || r.h <= 0 || tint.a <= 0 || s.width <= 0 || s.height <= 0) return;
  if (s.rgba.size() < static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4) return;
  Impl& m = *impl_;
  if (m.canvas) {
    const SDL_Rect o = Impl::Snap(m.ToOutput(r));
    if (!m.OnCanvas(o)) return;
    Impl::CanvasOp op;
    const Rgba8 k = ToRgba8(tint);
    op.colour = k;
    // Resampled copies and sampling on the fly differ a little: which one is part of the draw.
    if (const Picture* p = m.Scaled(s, o.w, o.h)) {
      // An opaque untinted picture over the whole screen leaves nothing of the clear to see.
      const SDL_Rect& sc = m.screenRect;
      op.covers = p->opaque && k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255 && o.x <= sc.x &&
                  o.y <= sc.y && o.x + o.w >= sc.x + sc.w && o.y + o.h >= sc.y + sc.h;
      op.pic = p;
      m.Record(Impl::kPicture, s.id, o, op);
    } else {
      op.pic = &m.Base(s);
      m.Record(Impl::kStretched, s.id, o, op);
    }
    return;
  }
  SDL_Texture* t = impl_->SpriteTexture(s);
  if (!t) return;
  Impl::Modulate(t, tint);
  SDL_FRect d = impl_->ToOutput(r);
  SDL_RenderCopyF(impl_->r, t, nullptr, &d);
}

void SdlRenderer::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
  if (utf8.empty()) return;
  Impl& m = *impl_;
  const float s = m.lb.scale;
  const int px = QuantiseFontPixels(style.size * s);
  if (px <= 0) return;
  const int outline = style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline * s))) : 0;
  // The label's opacity is applied when drawing; the texture keeps the colours' relative alphas so
  // that a fading label reuses one texture.
  const float opacity =
      std::clamp(std::max(style.color.a, outline > 0 ? style.outlineColor.a : 0.0f), 0.0f, 1.0f);
  if (opacity <= 0) return;
  TextKey key;
  if (style.wrap) {
    // The glyphs (not the outline) keep inside the box, as with alignment.
    const int width = std::max(1, static_cast<int>(std::floor(box.w * s + 1e-3f)));
    key.text = m.Wrapped(utf8, px, style.bold, width);
    key.wrapped = true;
  } else {
    key.text.assign(utf8);
  }
  key.px = px;
  key.outline = outline;
  key.advance = std::max(1, static_cast<int>(std::lround(style.lineSpacing * static_cast<float>(px))));
  key.bold = style.bold;
  key.align = style.h;
  key.fill = Pack(style.color.WithAlpha(style.color.a / opacity));
  key.stroke = outline > 0 ? Pack(style.outlineColor.WithAlpha(style.outlineColor.a / opacity)) : 0;
  CachedTexture& t = m.TextTexture(key);
  if (!t.tex) return;

  SDL_FRect b = m.ToOutput(box);
  const float tw = static_cast<float>(t.w), th = static_cast<float>(t.h), o = static_cast<float>(outline);
  // The glyphs line up with the box; an outline reaches past it.
  float x = style.h == HAlign::Left    ? b.x - o
            : style.h == HAlign::Right ? b.x + b.w - tw + o
                                       : b.x + (b.w - tw) / 2;
  float y = style.v == VAlign::Top      ? b.y - o
            : style.v == VAlign::Bottom ? b.y + b.h - th + o
                                        : b.y + (b.h - th) / 2;
  SDL_Rect d{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t.w, t.h};
  if (m.canvas) {
    if (!m.OnCanvas(d)) return;
    Impl::CanvasOp op;
    op.tex = t.tex.get();
    op.colour = {255, 255, 255, To8(opacity)};
    m.Record(Impl::kText, t.serial, d, op);
    return;
  }
  SDL_SetTextureColorMod(t.tex.get(), 255, 255, 255);
  SDL_SetTextureAlphaMod(t.tex.get(), To8(opacity));
  SDL_RenderCopy(m.r, t.tex.get(), nullptr, &d);
}

void SdlRenderer::End() {
  Impl& m = *impl_;
  if (m.canvas) m.FinishCanvasFrame();
  SDL_RenderSetClipRect(m.r, nullptr);
  Evict(m.sprites, m.frame, kSpriteIdleFrames, kSpriteBudget);
  Evict(m.texts, m.frame, kTextIdleFrames, kTextBudget);
  Evict(m.wraps, m.frame, kTextIdleFrames, kWrapBudget);
  Evict(m.circles, m.frame, kSpriteIdleFrames, kCircleBudget);
  m.canvas = {};  // a window's surface may be replaced before the next frame
  Evict(m.bases, m.frame, kSpriteIdleFrames, kBaseBudget);
  Evict(m.scaled, m.frame, kScaledIdleFrames, kScaledBudget);
  Evict(m.sizesSeen, m.frame, 1, SIZE_MAX);
  Evict(m.quadrants, m.frame, kSpriteIdleFrames, kCircleBudget);
  Evict(m.corners, m.frame, kScaledIdleFrames, kCircleBudget);
  for (auto it = m.fonts.begin(); it != m.fonts.end();)
    it = it->second.lastUsed + kSpriteIdleFrames < m.frame ? m.fonts.erase(it) : std::next(it);
}

std::vector<std::uint8_t> SdlRenderer::ReadPixels() {
  impl_->DrawRecorded();  // read in the middle of a frame
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(impl_->r, &ow, &oh);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(ow) * oh * 4);
  if (px.empty() || SDL_RenderReadPixels(impl_->r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), ow * 4) != 0) {
    error_ = std::string("cannot read the frame's pixels: ") + SDL_GetError();
    return {};
  }
  return px;
}

namespace {

// RGBA8 rows (pitch bytes apart) as a PNG file, through libpng (which the font library loads anyway).
bool WritePng(const std::string& path, const std::uint8_t* rgba, int w, int h, int pitch, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba, pitch, nullptr)) {
    error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace

bool SdlRenderer::SavePng(const std::string& path) {
  if (SDL_Surface* own = impl_->surface.get(); own && own->format->format == SDL_PIXELFORMAT_RGBA32) {
    // An off-screen frame is written from its own pixels, without a copy of the whole frame.
    impl_->DrawRecorded();
    SDL_RenderFlush(impl_->r);
    return WritePng(path, static_cast<const std::uint8_t*>(own->pixels), own->w, own->h, own->pitch, error_);
  }
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(impl_->r, &ow, &oh);
  std::vector<std::uint8_t> px = ReadPixels();
  if (px.empty()) return false;
  return WritePng(path, px.data(), ow, oh, ow * 4, error_);
}

void SdlRenderer::SetFontPath(std::string path) {
  Impl& m = *impl_;
  m.wraps.clear();
  m.texts.clear();
  m.fonts.clear();
  m.fontBytes.reset();
  m.fontFile.reset();
  m.fontOverride = std::move(path);
}

void SdlRenderer::RequireFont() { impl_->Font(QuantiseFontPixels(24), 0, false); }

std::size_t SdlRenderer::cachedSpriteTextures() const { return impl_->sprites.size() + impl_->bases.size(); }
std::size_t SdlRenderer::cachedScaledSprites() const { return impl_->scaled.size(); }
std::size_t SdlRenderer::cachedTextTextures() const { return impl_->texts.size(); }
std::size_t SdlRenderer::cachedTextWraps() const { return impl_->wraps.size(); }

void SdlRenderer::SetPartialRedraw(bool on) {
  impl_->partialRedraw = on;
  impl_->lastValid = false;
}

std::uint64_t SdlRenderer::lastRedrawnPixels() const { return impl_->redrawnPixels; }

}  // namespace eng
