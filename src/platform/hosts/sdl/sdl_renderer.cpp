#include "platform/hosts/sdl/sdl_renderer.hpp"

#include "platform/hosts/sdl/sdl_library.hpp"
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <span>
#include <stdexcept>
#include <unordered_map>

#include "platform/hosts/sdl/band_workers.hpp"
#include "platform/hosts/sdl/corner_cache.hpp"
#include "platform/hosts/sdl/dirty_regions.hpp"
#include "platform/hosts/sdl/disc_texture_cache.hpp"
#include "platform/hosts/sdl/font_cache.hpp"
#include "platform/hosts/sdl/line_wrap_cache.hpp"
#include "platform/hosts/sdl/picture_cache.hpp"
#include "platform/hosts/sdl/pixel_target.hpp"
#include "platform/hosts/sdl/sdl_handles.hpp"
#include "platform/hosts/sdl/sprite_texture_cache.hpp"
#include "platform/hosts/sdl/text_texture_cache.hpp"

namespace eng {
namespace {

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
  // software renderer draws into the surface, whose pixels an off-screen renderer owns: the surface
  // shows pixels; backdrop, while a translucent fill covers the whole screen (a flash, a fade), keeps
  // the frame as it is beneath that fill (see DrawVeiled).
  struct SimdFree {
    void operator()(std::uint8_t* p) const { SDL_SIMDFree(p); }
  };
  // Aligned as SDL aligns a surface's own pixels (wide stores would otherwise straddle cache lines).
  using Pixels = std::unique_ptr<std::uint8_t, SimdFree>;
  Pixels pixels, backdrop;
  std::size_t pixelBytes = 0;
  static Pixels NewPixels(std::size_t bytes) {
    return Pixels(static_cast<std::uint8_t*>(SDL_SIMDAlloc(bytes)));
  }
  SurfacePtr surface;
  std::unique_ptr<SDL_Renderer, RendererDeleter> ownedRenderer;
  SDL_Renderer* r = nullptr;

  Letterbox lb;
  int logicalW = 0, logicalH = 0;
  std::uint64_t frame = 1;
  // On a canvas the screen's clear waits for the first thing drawn in each band: a picture that
  // covers the whole screen opaquely makes it needless (a battle's background), so a frame clears
  // at most once.
  Rgba8 clearColour;
  SDL_Rect screenRect{};

  FontCache fonts;
  SpriteTextureCache sprites;
  DiscTextureCache discs;
  TextTextureCache texts;
  LineWrapCache wraps;

  // Sprites and shapes go straight into the output's pixels when those can be reached (a software
  // renderer's surface), during a frame; canvas is empty when drawing through SDL.
  bool softwareWindow = false;  // a window's software renderer: it draws into the window's surface
  PixelTarget canvas;
  SDL_Surface* canvasSurface = nullptr;  // whose pixels canvas draws on (SDL draws the texts there)
  // The bands of a frame are drawn on several threads. Texts are blended by the canvas as SDL would
  // blend them; where the canvas's byte order is not the texts' (a window's surface), SDL draws
  // them, one band at a time.
  std::unique_ptr<BandWorkers> workers = std::make_unique<BandWorkers>();
  ShortLock sdlLock;
  PictureCache pictures;
  CornerCache corners;

  // A frame on a canvas is drawn at its end: its draws are kept until then (keys[i] with ops[i]),
  // so that an off-screen canvas, which still holds the last frame, is drawn again only where the
  // draws differ from the last frame's (see dirty_regions.hpp).
  enum OpKind : std::uint8_t { kFill = 1, kRounded, kPicture, kStretched, kText, kClear };
  struct CanvasOp {
    const Picture* pic = nullptr;             // kPicture, kStretched
    const RoundCorners* round = nullptr;      // kRounded
    SDL_Texture* tex = nullptr;               // kText
    const std::uint8_t* texPixels = nullptr;  // kText: the texture's pixels, when kept
    Rgba8 colour;                             // the fill's colour, the picture's tint, the text's opacity
    bool covers = false;                      // kPicture: opaque and untinted over the whole screen
    // Drawn under a clip: the draw's whole rectangle (its key has the part that shows) and the clip.
    bool clipped = false;
    PixelRect at, clip;
  };
  // The clips pushed, in output pixels, each already inside the one before.
  std::vector<SDL_Rect> clips;
  static SDL_Rect Meet(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  std::vector<DrawKey> keys, lastKeys;
  std::vector<CanvasOp> ops;
  std::size_t opsDone = 0;     // drawn already, for a read in the middle of the frame
  bool clearOnCanvas = false;  // the frame's clear is the canvas's to do (else SDL did it)
  bool lastValid = false;      // the canvas holds the frame of lastKeys, cleared with lastClear
  Rgba8 lastClear;
  PixelRect lastScreen;
  bool partialRedraw = true;
  std::uint64_t redrawnPixels = 0;
  std::uint64_t textSerial = 0;
  static constexpr std::uint64_t kBackdropIdleFrames = 600;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  PixelOrder canvasOrder;
  std::size_t lastVeil = kNone;  // lastKeys' fill over the whole screen, drawn with the backdrop
  bool backdropValid = false;    // backdrop holds the frame of backdropKeys
  std::vector<DrawKey> backdropKeys;
  std::uint64_t backdropUsed = 0;  // the frame it was last drawn in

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

  // At the start of a frame, once SDL has cleared it.
  void AttachCanvas(const SDL_Rect& screen) {
    canvas = {};
    canvasSurface = nullptr;
    SDL_Surface* s = surface.get();
    if (!s && softwareWindow && !SDL_GetRenderTarget(r))
      if (SDL_Window* w = SDL_RenderGetWindow(r)) s = SDL_GetWindowSurface(w);
    PixelOrder order;
    if (!s || SDL_MUSTLOCK(s) || !s->pixels || !OrderOf(s, order)) {
      lastValid = false;
      return;
    }
    if (pictures.SetOrder(order)) lastValid = false;
    corners.SetOrder(order);
    SDL_RenderFlush(r);
    canvasOrder = order;
    canvas = PixelTarget(static_cast<std::uint8_t*>(s->pixels), s->w, s->h, s->pitch, order);
    canvas.SetClip({screen.x, screen.y, screen.w, screen.h});
    canvasSurface = s;
  }

  // Where one band draws: its pixels (the canvas's or the backdrop's, clipped to the band) and
  // whether the frame's clear is still to be done there.
  struct Band {
    PixelTarget px;
    bool clearPending = false;
  };

  // The canvas's layout over px (a buffer of the surface's size and layout), clipped to clip.
  PixelTarget TargetOn(std::uint8_t* px, const PixelRect& clip) const {
    PixelTarget t(px, canvasSurface->w, canvasSurface->h, canvasSurface->pitch, canvasOrder);
    t.SetClip(clip);
    return t;
  }

  // Clears the band if that is still to be done (before anything is drawn on it).
  void ClearNow(Band& b) const {
    if (!b.clearPending) return;
    b.clearPending = false;
    b.px.Fill({screenRect.x, screenRect.y, screenRect.w, screenRect.h}, clearColour);
  }

  PixelRect ScreenPixels() const { return {screenRect.x, screenRect.y, screenRect.w, screenRect.h}; }

  void Record(OpKind kind, std::uint64_t what, const SDL_Rect& whole, const CanvasOp& given) {
    CanvasOp op = given;
    SDL_Rect at = whole;
    if (!clips.empty()) {
      at = Meet(whole, clips.back());
      if (at.w <= 0 || at.h <= 0) return;  // clipped away
      if (at.x != whole.x || at.y != whole.y || at.w != whole.w || at.h != whole.h) {
        op.clipped = true;
        op.covers = false;
        op.at = {whole.x, whole.y, whole.w, whole.h};
        op.clip = {at.x, at.y, at.w, at.h};
        // The same part showing of a draw placed elsewhere is another draw.
        what = what * 1000003u ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(whole.x)) << 32 |
                                  static_cast<std::uint32_t>(whole.y));
      }
    }
    keys.push_back({kind,
                    what,
                    {at.x, at.y, at.w, at.h},
                    op.colour.r | (std::uint32_t{op.colour.g} << 8) | (std::uint32_t{op.colour.b} << 16) |
                        (std::uint32_t{op.colour.a} << 24)});
    ops.push_back(op);
  }

  void Execute(const DrawKey& k, const CanvasOp& op, Band& b) {
    if (op.clipped) {
      // The band's pixels, further clipped; the clear (if still due) is the band's own.
      Band within = b;
      const PixelRect& bc = b.px.clip();
      const SDL_Rect m = Meet({bc.x, bc.y, bc.w, bc.h}, {op.clip.x, op.clip.y, op.clip.w, op.clip.h});
      if (m.w <= 0 || m.h <= 0) return;
      within.px.SetClip({m.x, m.y, m.w, m.h});
      ClearNow(b);
      within.clearPending = false;
      ExecuteAt(k.kind, op.at, op, within);
      return;
    }
    ExecuteAt(k.kind, k.rect, op, b);
  }

  void ExecuteAt(std::uint8_t kind, const PixelRect& at, const CanvasOp& op, Band& b) {
    switch (kind) {
      case kFill:
        ClearNow(b);
        b.px.Fill(at, op.colour);
        break;
      case kRounded:
        ClearNow(b);
        b.px.FillRounded(at, *op.round, op.colour);
        break;
      case kPicture:
        if (op.covers)
          b.clearPending = false;
        else
          ClearNow(b);
        b.px.Draw(*op.pic, at.x, at.y, op.colour);
        break;
      case kStretched:
        ClearNow(b);
        b.px.DrawStretched(*op.pic, at, op.colour);
        break;
      case kText:
        ClearNow(b);
        // Blended here as SDL would (PixelTarget::DrawStraight), in a texture of the canvas's order.
        if (op.texPixels && canvasOrder == PixelOrder{})
          b.px.DrawStraight(op.texPixels, at.w, at.h, at.x, at.y, op.colour.a);
        else
          DrawTextOp(at, op, b.px);
        break;
      default:
        break;
    }
  }

  // SDL's software renderer draws the text over the band's pixels, clipped to the band; it keeps
  // state of its own (the clip, the texture's modulation), so one band at a time.
  void DrawTextOp(const PixelRect& at, const CanvasOp& op, const PixelTarget& px) {
    std::lock_guard lock(sdlLock);
    SDL_Surface* s = canvasSurface;
    void* shown = s->pixels;
    s->pixels = px.pixels();
    const PixelRect& c = px.clip();
    const SDL_Rect clip{c.x, c.y, c.w, c.h}, d{at.x, at.y, at.w, at.h};
    SDL_RenderSetClipRect(r, &clip);
    SDL_SetTextureColorMod(op.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(op.tex, op.colour.a);
    SDL_RenderCopy(r, op.tex, nullptr, &d);
    SDL_RenderFlush(r);
    s->pixels = shown;
  }

  // A large region is drawn in bands of rows, each with every draw over it, so that its pixels stay
  // in the processor's cache from the first draw to the last instead of each draw passing over the
  // whole region (the pixels come out the same: each sees the same draws in the same order). The
  // bands are shared out among the workers.
  static constexpr int kBandRows = 32;

  // The region as bands of rows, appended to out.
  static void SplitIntoBands(const PixelRect& region, int rows, std::vector<PixelRect>& out) {
    for (int y = region.y; y < region.y + region.h; y += rows)
      out.push_back({region.x, y, region.w, std::min(rows, region.y + region.h - y)});
  }

  // Draws ops [from, to) inside the regions of px (clipped to each), the frame's clear first if
  // clear.
  void Replay(const std::vector<PixelRect>& regions, std::size_t from, std::size_t to, bool clear,
              std::uint8_t* px) {
    // With the clear and one draw at most, each pixel is written once anyway.
    const bool banded = to - from + (clear ? 1 : 0) > 2;
    std::vector<PixelRect> bands;
    for (const PixelRect& region : regions) {
      if (region.w <= 0 || region.h <= 0) continue;
      SplitIntoBands(region, banded ? kBandRows : region.h, bands);
      redrawnPixels += static_cast<std::uint64_t>(region.w) * static_cast<std::uint64_t>(region.h);
    }
    SDL_RenderFlush(r);
    workers->Run(static_cast<int>(bands.size()), [&](int i) {
      Band b{TargetOn(px, bands[static_cast<std::size_t>(i)]), clear};
      ReplayBand(b, from, to);
    });
  }
  void Replay(const PixelRect& region, std::size_t from, std::size_t to, bool clear) {
    Replay(std::vector<PixelRect>{region}, from, to, clear, canvas.pixels());
  }

  // Draws ops [from, to) that reach the band's clip.
  void ReplayBand(Band& b, std::size_t from, std::size_t to) {
    const PixelRect& band = b.px.clip();
    if (band.w <= 0 || band.h <= 0) return;
    for (std::size_t i = from; i < to; ++i) {
      const PixelRect& a = keys[i].rect;
      if (a.x < band.x + band.w && band.x < a.x + a.w && a.y < band.y + band.h && band.y < a.y + a.h)
        Execute(keys[i], ops[i], b);
    }
    ClearNow(b);
  }

  // The draws recorded so far, now (a read in the middle of a frame); the rest follow at its end.
  void DrawRecorded() {
    DrawRecordedThroughSdl();
    if (!canvas) return;
    Replay(ScreenPixels(), opsDone, ops.size(), clearOnCanvas && opsDone == 0);
    opsDone = ops.size();
    lastValid = false;
  }

  // False when there is no memory for it.
  bool MakeBackdrop() {
    if (backdrop) return true;
    backdrop = NewPixels(pixelBytes);
    if (backdrop) std::memcpy(backdrop.get(), pixels.get(), pixelBytes);
    return backdrop != nullptr;
  }

  // The backdrop becomes the shown frame and the shown one the backdrop.
  void SwapBackdrop() {
    SDL_RenderFlush(r);
    if (!MakeBackdrop()) return;
    std::swap(pixels, backdrop);
    surface->pixels = pixels.get();
    canvas = PixelTarget(pixels.get(), surface->w, surface->h, surface->pitch, canvasOrder);
  }

  // The last translucent fill over the whole screen, or kNone.
  std::size_t FindVeil(const PixelRect& screen) const {
    for (std::size_t i = keys.size(); i-- > 0;) {
      const DrawKey& k = keys[i];
      const std::uint8_t a = ops[i].colour.a;
      if (k.kind == kFill && a > 0 && a < 255 && k.rect.x <= screen.x && k.rect.y <= screen.y &&
          k.rect.x + k.rect.w >= screen.x + screen.w && k.rect.y + k.rect.h >= screen.y + screen.h)
        return i;
    }
    return kNone;
  }

  // A frame with a translucent fill over the whole screen at keys[veil], the canvas holding the last
  // frame. Beneath the fill most of the frame is often as it was (only the fill's opacity changes),
  // so the backdrop keeps the frame of the draws before it: brought up to date where those draws
  // changed, then the fill over it is written to the canvas in one pass, and the draws after it on
  // top, where anything changed.
  void DrawVeiled(std::size_t veil, const PixelRect& screen) {
    const std::span<const DrawKey> under(keys.data(), veil);
    const std::span<const DrawKey> over(keys.data() + veil + 1, keys.size() - veil - 1);
    std::vector<PixelRect> changed, regions;
    auto whole = [&](const std::vector<PixelRect>& rs) {
      return rs.size() == 1 && rs[0].w == screen.w && rs[0].h == screen.h;
    };
    bool inPlace = false, swap = false;
    if (backdropValid) {
      changed = DirtyRegions(backdropKeys, under, screen);
      inPlace = whole(changed);
      if (lastKeys[lastVeil] == keys[veil]) {
        regions = changed;
        const std::span<const DrawKey> lastOver(lastKeys.data() + lastVeil + 1,
                                                lastKeys.size() - lastVeil - 1);
        for (const PixelRect& region : DirtyRegions(lastOver, over, screen)) regions.push_back(region);
        regions = RedrawRegions(regions, screen);
      } else {
        regions = {screen};
      }
    } else if (lastVeil != kNone) {
      // The last frame had the fill but kept no backdrop: drawn whole, with the backdrop again once
      // the draws beneath the fill settle.
      const std::span<const DrawKey> lastUnder(lastKeys.data(), lastVeil);
      inPlace = whole(DirtyRegions(lastUnder, under, screen));
      changed = regions = {screen};
    } else {
      // The last frame becomes the backdrop, brought up to the draws beneath the fill.
      changed = DirtyRegions(lastKeys, under, screen);
      inPlace = whole(changed);
      regions = {screen};
      swap = true;
    }
    if (inPlace || !MakeBackdrop()) {
      // Everything beneath changed (the board shakes): drawn whole, in bands, without the backdrop,
      // whose writing would cost more than it saves the next frame.
      Replay(screen, 0, ops.size(), true);
      backdropValid = false;
      return;
    }
    if (swap) SwapBackdrop();
    // Band by band, so that the backdrop's rows are still in the cache when the fill reads them.
    auto part = [](const PixelRect& a, const PixelRect& b) {
      const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
      const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
      return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    };
    std::vector<PixelRect> bands;
    SplitIntoBands(screen, kBandRows, bands);
    SDL_RenderFlush(r);
    workers->Run(static_cast<int>(bands.size()), [&](int i) {
      const PixelRect& band = bands[static_cast<std::size_t>(i)];
      for (const PixelRect& c : changed)
        if (const PixelRect p = part(c, band); p.w > 0 && p.h > 0) {
          Band b{TargetOn(backdrop.get(), p), true};
          ReplayBand(b, 0, veil);
        }
      for (const PixelRect& region : regions)
        if (const PixelRect p = part(region, band); p.w > 0 && p.h > 0) {
          Band b{TargetOn(canvas.pixels(), p), false};
          b.px.FillOver(backdrop.get(), keys[veil].rect, ops[veil].colour);
          ReplayBand(b, veil + 1, ops.size());
        }
    });
    for (const PixelRect& region : regions)
      redrawnPixels += static_cast<std::uint64_t>(region.w) * static_cast<std::uint64_t>(region.h);
    backdropKeys.assign(under.begin(), under.end());
    backdropValid = true;
  }

  // The first frame without the fill after frames with it: the backdrop, brought up to this
  // frame's draws, is shown.
  void DrawUnveiled(const PixelRect& screen) {
    const std::vector<PixelRect> changed = DirtyRegions(backdropKeys, keys, screen);
    Replay(changed, 0, ops.size(), true, backdrop.get());
    SwapBackdrop();
    redrawnPixels = static_cast<std::uint64_t>(screen.w) * static_cast<std::uint64_t>(screen.h);
    backdropValid = false;
  }

  void FinishCanvasFrame() {
    const PixelRect screen = ScreenPixels();
    redrawnPixels = 0;
    const bool keepable = partialRedraw && surface && pixels && clearOnCanvas && opsDone == 0;
    const bool comparable = keepable && lastValid && lastClear.r == clearColour.r &&
                            lastClear.g == clearColour.g && lastClear.b == clearColour.b &&
                            lastScreen.x == screen.x && lastScreen.y == screen.y &&
                            lastScreen.w == screen.w && lastScreen.h == screen.h;
    const std::size_t veil = keepable ? FindVeil(screen) : kNone;
    if (comparable && veil != kNone) {
      DrawVeiled(veil, screen);
    } else if (comparable && lastVeil != kNone && backdropValid) {
      DrawUnveiled(screen);
    } else if (comparable) {
      Replay(DirtyRegions(lastKeys, keys, screen), 0, ops.size(), true, canvas.pixels());
    } else {
      Replay(screen, opsDone, ops.size(), clearOnCanvas && opsDone == 0);
    }
    if (!comparable || veil == kNone) backdropValid = false;
    lastVeil = veil;
    if (veil != kNone) backdropUsed = frame;
    // A backdrop unused for a while is given back (a flash comes with each attack).
    if (backdrop && !backdropValid && frame > backdropUsed + kBackdropIdleFrames) backdrop.reset();
    lastValid = keepable;
    lastClear = clearColour;
    lastScreen = screen;
    std::swap(lastKeys, keys);
    keys.clear();
    ops.clear();
    opsDone = 0;
  }


  // Drawing through SDL (a window's renderer, whose pixels the driver fills): a frame's draws are
  // kept until its end as well. The draws that stayed the same over the last frames (the background,
  // the stage, the board's cells, the pieces at rest: whatever kept its picture, colour, opacity,
  // place and size) are drawn once into a layer, a render target of the output's size, which each
  // frame then copies in one pass instead of drawing them again, the clear included. A draw joins
  // the layer only where it shares no pixel with an earlier draw left out of it, so that at every
  // pixel the layer's draws are the first that pixel sees, in their order, and the draws left out
  // all come after them there.
  struct WindowOp {
    OpKind kind = kFill;      // kFill, kRounded, kPicture (a sprite), kText; kClear for the clear
    std::uint64_t what = 0;   // the sprite's id, the text texture's serial, the corners' radius
    SDL_Texture* tex = nullptr;
    SDL_FRect f{};            // a sprite's place
    SDL_Rect o{};             // the others'
    Rgba8 colour;
    // kClear: the next draw, an opaque untinted picture over the whole screen, leaves nothing of
    // the clear to see.
    bool covered = false;
    SDL_Rect clip{};  // the clip it is drawn in; empty for none (the screen)
    bool operator==(const WindowOp& b) const {
      return clip.x == b.clip.x && clip.y == b.clip.y && clip.w == b.clip.w && clip.h == b.clip.h && kind == b.kind && what == b.what && tex == b.tex && f.x == b.f.x && f.y == b.f.y && f.w == b.f.w && f.h == b.f.h &&
             o.x == b.o.x && o.y == b.o.y && o.w == b.o.w && o.h == b.o.h && colour.r == b.colour.r &&
             colour.g == b.colour.g && colour.b == b.colour.b && colour.a == b.colour.a && covered == b.covered;
    }
    std::uint64_t Hash() const {
      std::uint64_t h = 1469598103934665603ull;
      auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
      auto bits = [](float v) {
        std::uint32_t u = 0;
        std::memcpy(&u, &v, sizeof u);
        return u;
      };
      mix(kind);
      mix(what);
      mix(reinterpret_cast<std::uintptr_t>(tex));
      mix(bits(f.x) | static_cast<std::uint64_t>(bits(f.y)) << 32);
      mix(bits(f.w) | static_cast<std::uint64_t>(bits(f.h)) << 32);
      mix(static_cast<std::uint32_t>(o.x) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(o.y)) << 32);
      mix(static_cast<std::uint32_t>(o.w) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(o.h)) << 32);
      mix(static_cast<std::uint32_t>(clip.x) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(clip.y)) << 32);
      mix(static_cast<std::uint32_t>(clip.w) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(clip.h)) << 32);
      mix(colour.r | colour.g << 8 | colour.b << 16 | static_cast<std::uint32_t>(colour.a) << 24 |
          static_cast<std::uint64_t>(covered) << 32);
      return h;
    }
  };
  // A layer must hold the clear and at least two draws to save anything over drawing them.
  static constexpr std::size_t kLayerLeastOps = 3;
  // A draw is kept in the layer once it was the same in this many frames in a row.
  static constexpr std::uint8_t kStableFrames = 3;
  // A layer that still stands for the frame is drawn anew only when it would hold this many draws
  // more: drawing it costs about as much as a frame drawn whole.
  static constexpr std::size_t kLayerGrowth = 8;
  bool deferWindow = false;  // this frame's draws through SDL wait for its end
  bool composeLayers = true;
  std::vector<WindowOp> winOps, lastWinOps, layerOps;
  std::size_t winDone = 0;       // drawn already, for a read in the middle of the frame
  // For each of the frame's draws (and the last frame's): in how many frames in a row it was drawn
  // the same, up to kStableFrames.
  std::vector<std::uint8_t> winAges, lastWinAges;
  std::vector<char> inLayer;     // for each of the frame's draws: whether the layer holds it
  std::vector<std::size_t> matchedAt;  // scratch: where a draw of one list is in the other
  std::vector<SDL_Rect> opPixels, leftOut;  // scratch: the draws' pixels; those left out so far
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> opsByHash;  // scratch
  std::size_t layerDraws = 0;    // how many of the last frame's draws came from the layer
  TexturePtr layer;              // holds the frame of layerOps
  int layerW = 0, layerH = 0;
  SDL_Rect windowBars[4]{};
  int windowBarCount = 0;
  Color windowClear;

  void SetSdlColour(Rgba8 c) const { SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a); }

  void DrawWindowOp(const WindowOp& op) {
    switch (op.kind) {
      case kClear:
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SetDrawColor(windowClear);
        if (windowBarCount == 0 && !op.covered) {
          SDL_RenderClear(r);
        } else {
          if (!op.covered) SDL_RenderFillRect(r, &screenRect);
          SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
          if (windowBarCount > 0) SDL_RenderFillRects(r, windowBars, windowBarCount);
        }
        SDL_RenderSetClipRect(r, &screenRect);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        break;
      case kFill:
        SetSdlColour(op.colour);
        SDL_RenderFillRect(r, &op.o);
        break;
      case kRounded:
        DrawRoundedThroughSdl(op.o, static_cast<int>(op.what), op.colour);
        break;
      case kPicture:
        SDL_SetTextureColorMod(op.tex, op.colour.r, op.colour.g, op.colour.b);
        SDL_SetTextureAlphaMod(op.tex, op.colour.a);
        SDL_RenderCopyF(r, op.tex, nullptr, &op.f);
        break;
      case kText:
        SDL_SetTextureColorMod(op.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(op.tex, op.colour.a);
        SDL_RenderCopy(r, op.tex, nullptr, &op.o);
        break;
      default:
        break;
    }
  }

  void DrawRoundedThroughSdl(const SDL_Rect& o, int rad, Rgba8 c) {
    SDL_Texture* disc = rad >= 1 ? discs.Get(r, rad, frame) : nullptr;
    if (!disc) {
      SetSdlColour(c);
      SDL_RenderFillRect(r, &o);
      return;
    }
    SDL_SetTextureColorMod(disc, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(disc, c.a);
    const SDL_Rect quarters[4][2] = {
        {{0, 0, rad, rad}, {o.x, o.y, rad, rad}},
        {{rad, 0, rad, rad}, {o.x + o.w - rad, o.y, rad, rad}},
        {{0, rad, rad, rad}, {o.x, o.y + o.h - rad, rad, rad}},
        {{rad, rad, rad, rad}, {o.x + o.w - rad, o.y + o.h - rad, rad, rad}},
    };
    for (auto& [src, dst] : quarters) SDL_RenderCopy(r, disc, &src, &dst);
    // The rest as three rectangles that do not overlap (overlaps would show with translucent colours).
    SDL_Rect parts[3];
    int n = 0;
    if (o.w > 2 * rad) {
      parts[n++] = {o.x + rad, o.y, o.w - 2 * rad, rad};
      parts[n++] = {o.x + rad, o.y + o.h - rad, o.w - 2 * rad, rad};
    }
    if (o.h > 2 * rad) parts[n++] = {o.x, o.y + rad, o.w, o.h - 2 * rad};
    SetSdlColour(c);
    if (n > 0) SDL_RenderFillRects(r, parts, n);
  }

  // Each draw in its clip (the clear sets the screen's); with a mask, only the draws whose entry
  // in it is want.
  void DrawWindowOps(std::size_t from, std::size_t to, const std::vector<char>* mask = nullptr, char want = 1) {
    SDL_Rect clip{};
    bool set = false;
    for (std::size_t i = from; i < to; ++i) {
      if (mask && (*mask)[i] != want) continue;
      const WindowOp& op = winOps[i];
      if (op.kind != kClear && (!set || op.clip.x != clip.x || op.clip.y != clip.y || op.clip.w != clip.w ||
                                op.clip.h != clip.h)) {
        clip = op.clip;
        set = true;
        SDL_RenderSetClipRect(r, clip.w > 0 ? &clip : &screenRect);
      }
      DrawWindowOp(op);
      if (op.kind == kClear) set = false;
    }
  }

  // A read in the middle of a frame sees what was drawn so far.
  void DrawRecordedThroughSdl() {
    if (!deferWindow) return;
    DrawWindowOps(winDone, winOps.size());
    winDone = winOps.size();
  }

  // For each of ops, where an equal draw is in before (the first not taken yet), or kNone.
  void MatchOps(const std::vector<WindowOp>& ops, const std::vector<WindowOp>& before) {
    for (auto& [h, at] : opsByHash) at.clear();
    for (std::size_t j = 0; j < before.size(); ++j) opsByHash[before[j].Hash()].push_back(j);
    matchedAt.assign(ops.size(), kNone);
    for (std::size_t i = 0; i < ops.size(); ++i) {
      auto it = opsByHash.find(ops[i].Hash());
      if (it == opsByHash.end()) continue;
      for (std::size_t& j : it->second)
        if (j != kNone && before[j] == ops[i]) {
          matchedAt[i] = j;
          j = kNone;
          break;
        }
    }
    if (opsByHash.size() > 4096) opsByHash.clear();
  }

  // Every output pixel a draw may change (a picture at a fractional place widened to whole pixels
  // and one more for the filtering, the others one more as well), within its clip.
  SDL_Rect OpPixels(const WindowOp& op, int ow, int oh) const {
    if (op.kind == kClear) return {0, 0, ow, oh};
    int x0, y0, x1, y1;
    if (op.kind == kPicture) {
      x0 = static_cast<int>(std::floor(op.f.x)) - 1;
      y0 = static_cast<int>(std::floor(op.f.y)) - 1;
      x1 = static_cast<int>(std::ceil(op.f.x + op.f.w)) + 1;
      y1 = static_cast<int>(std::ceil(op.f.y + op.f.h)) + 1;
    } else {
      x0 = op.o.x - 1;
      y0 = op.o.y - 1;
      x1 = op.o.x + op.o.w + 1;
      y1 = op.o.y + op.o.h + 1;
    }
    const SDL_Rect& c = op.clip.w > 0 ? op.clip : screenRect;
    x0 = std::max(x0, c.x);
    y0 = std::max(y0, c.y);
    x1 = std::min(x1, c.x + c.w);
    y1 = std::min(y1, c.y + c.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }

  static bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
  }

  // Of the draws wanted for the layer (want[i] != 0), those it may hold: each that shares no pixel
  // with an earlier draw left out. Marks them in inLayer and gives how many; the clear must be
  // among them, else none is.
  std::size_t ChooseLayer(const std::vector<char>& want) {
    inLayer.assign(winOps.size(), 0);
    if (winOps.empty() || winOps[0].kind != kClear || !want[0]) return 0;
    leftOut.clear();
    std::size_t n = 0;
    for (std::size_t i = 0; i < winOps.size(); ++i) {
      const SDL_Rect& px = opPixels[i];
      bool ok = want[i] != 0;
      for (std::size_t k = 0; ok && k < leftOut.size(); ++k) ok = !Touch(px, leftOut[k]);
      if (ok) {
        inLayer[i] = 1;
        ++n;
      } else if (px.w > 0 && px.h > 0) {
        leftOut.push_back(px);
      }
    }
    return n;
  }

  bool MakeLayer(int ow, int oh) {
    if (layer && layerW == ow && layerH == oh) return true;
    layer.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh));
    layerOps.clear();
    if (!layer) return false;
    // Copied one to one over the whole output: every pixel as it was drawn.
    SDL_SetTextureBlendMode(layer.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(layer.get(), SDL_ScaleModeNearest);
    layerW = ow;
    layerH = oh;
    return true;
  }

  // Whether the layer holds draws of this frame that it may stand for; marks them in inLayer.
  bool LayerFits(int ow, int oh) {
    if (!layer || layerW != ow || layerH != oh || layerOps.empty() || layerOps.size() > winOps.size()) return false;
    MatchOps(layerOps, winOps);
    std::vector<char> want(winOps.size(), 0);
    std::size_t last = 0;
    for (std::size_t k = 0; k < layerOps.size(); ++k) {
      const std::size_t i = matchedAt[k];
      if (i == kNone || (k > 0 && i <= last)) return false;  // gone, or drawn in another order
      want[i] = 1;
      last = i;
    }
    return ChooseLayer(want) == layerOps.size();
  }

  void FinishWindowFrame() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    MatchOps(winOps, lastWinOps);
    winAges.assign(winOps.size(), 1);
    for (std::size_t i = 0; i < winOps.size(); ++i)
      if (matchedAt[i] != kNone)
        winAges[i] = static_cast<std::uint8_t>(std::min<int>(lastWinAges[matchedAt[i]] + 1, kStableFrames));
    std::size_t from = winDone, held = 0;
    bool masked = false;
    const bool canCompose = composeLayers && winDone == 0 && SDL_RenderTargetSupported(r) &&
                            SDL_GetRenderTarget(r) == nullptr;
    if (canCompose) {
      opPixels.resize(winOps.size());
      for (std::size_t i = 0; i < winOps.size(); ++i) opPixels[i] = OpPixels(winOps[i], ow, oh);
      const bool fits = LayerFits(ow, oh);
      const std::size_t fitting = fits ? layerOps.size() : 0;
      std::vector<char> fitted;
      if (fits) fitted.swap(inLayer);
      std::vector<char> stable(winOps.size());
      for (std::size_t i = 0; i < winOps.size(); ++i) stable[i] = winAges[i] >= kStableFrames;
      const std::size_t could = ChooseLayer(stable);
      if (could >= kLayerLeastOps && (!fits || could >= fitting + kLayerGrowth) && MakeLayer(ow, oh) &&
          SDL_SetRenderTarget(r, layer.get()) == 0) {
        DrawWindowOps(0, winOps.size(), &inLayer, 1);
        SDL_SetRenderTarget(r, nullptr);
        layerOps.clear();
        for (std::size_t i = 0; i < winOps.size(); ++i)
          if (inLayer[i]) layerOps.push_back(winOps[i]);
        held = layerOps.size();
      } else if (fits) {
        inLayer.swap(fitted);
        held = fitting;
      }
      if (held > 0) {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_RenderCopy(r, layer.get(), nullptr, nullptr);
        SDL_RenderSetClipRect(r, &screenRect);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        masked = true;
        from = 0;
      }
    }
    if (masked)
      DrawWindowOps(0, winOps.size(), &inLayer, 0);
    else
      DrawWindowOps(from, winOps.size());
    layerDraws = held;
    std::swap(lastWinOps, winOps);
    std::swap(lastWinAges, winAges);
    winOps.clear();
    winDone = 0;
    deferWindow = false;
  }

  void RecordWindow(const WindowOp& given) {
    WindowOp op = given;
    if (!clips.empty()) {
      op.clip = clips.back();
      if (op.clip.w <= 0 || op.clip.h <= 0) return;  // clipped away
    }
    winOps.push_back(op);
  }

  // Whether every pixel of the sprite is opaque; asked only of pictures over the whole screen.
  std::unordered_map<std::uint64_t, bool> opaqueSprites;
  bool Opaque(const Sprite& s) {
    auto [it, added] = opaqueSprites.try_emplace(s.id, true);
    if (added) {
      const std::size_t n = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
      for (std::size_t i = 3; i < n; i += 4)
        if (s.rgba[i] != 255) {
          it->second = false;
          break;
        }
      if (opaqueSprites.size() > 64) opaqueSprites.clear();
    }
    return it->second;
  }

  // Whether o shows inside the canvas's clip at all.
  bool OnCanvas(const SDL_Rect& o) const {
    const PixelRect& c = canvas.clip();
    return o.w > 0 && o.h > 0 && o.x < c.x + c.w && o.y < c.y + c.h && o.x + o.w > c.x && o.y + o.h > c.y;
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
  std::unique_ptr<SdlRenderer> out(new SdlRenderer(w, h));
  Impl& m = *out->impl_;
  m.pixelBytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  m.pixels = Impl::NewPixels(m.pixelBytes);
  if (!m.pixels) return nullptr;
  std::memset(m.pixels.get(), 0, m.pixelBytes);
  // The pixels are the renderer's own (SDL leaves them alone), so that they can change places with
  // the backdrop.
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormatFrom(m.pixels.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  std::unique_ptr<SDL_Renderer, RendererDeleter> sw(SDL_CreateSoftwareRenderer(surface.get()));
  if (!sw) return nullptr;
  out->impl_->r = sw.get();
  out->impl_->texts.KeepPixels(true);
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
  SDL_RenderSetClipRect(m.r, nullptr);
  m.clips.clear();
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
  if (screen.x + screen.w < ow)
    bars[nbars++] = {screen.x + screen.w, screen.y, ow - screen.x - screen.w, screen.h};
  m.AttachCanvas(screen);
  m.keys.clear();
  m.ops.clear();
  m.opsDone = 0;
  const Rgba8 colour = ToRgba8(clear);
  m.clearOnCanvas = m.canvas && colour.a == 255;
  if (m.clearOnCanvas) {
    // Every pixel is written once: the bars black now, the screen when the first thing is drawn.
    m.canvas.SetClip({0, 0, ow, oh});
    for (int i = 0; i < nbars; ++i)
      m.canvas.Fill({bars[i].x, bars[i].y, bars[i].w, bars[i].h}, {0, 0, 0, 255});
    m.canvas.SetClip({screen.x, screen.y, screen.w, screen.h});
    m.clearColour = colour;
  } else if (!m.canvas) {
    m.deferWindow = true;
    m.winOps.clear();
    m.winDone = 0;
    m.windowClear = clear;
    m.windowBarCount = nbars;
    std::copy(bars, bars + nbars, m.windowBars);
    Impl::WindowOp op;
    op.kind = Impl::kClear;
    op.o = screen;
    op.colour = colour;
    op.what = static_cast<std::uint64_t>(ow) << 32 | static_cast<std::uint32_t>(oh);
    m.RecordWindow(op);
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

void SdlRenderer::PushClip(const Rect& r) {
  Impl& m = *impl_;
  const SDL_Rect o = Impl::Snap(m.ToOutput(r));
  const SDL_Rect c = m.clips.empty() ? o : Impl::Meet(o, m.clips.back());
  m.clips.push_back(c);
}

void SdlRenderer::PopClip() {
  Impl& m = *impl_;
  if (m.clips.empty()) return;
  m.clips.pop_back();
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
  Impl::WindowOp op;
  op.kind = Impl::kFill;
  op.o = o;
  op.colour = ToRgba8(c);
  impl_->RecordWindow(op);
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
      op.round = &m.corners.Get(rad, op.colour, m.frame);
      m.Record(Impl::kRounded, static_cast<std::uint64_t>(rad), o, op);
    } else {
      m.Record(Impl::kFill, 0, o, op);
    }
    return;
  }
  Impl::WindowOp op;
  op.kind = Impl::kRounded;
  op.what = static_cast<std::uint64_t>(std::max(rad, 0));
  op.o = o;
  op.colour = ToRgba8(c);
  m.RecordWindow(op);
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
    if (const Picture* p = m.pictures.Scaled(s, o.w, o.h, m.frame)) {
      // An opaque untinted picture over the whole screen leaves nothing of the clear to see.
      const SDL_Rect& sc = m.screenRect;
      op.covers = p->opaque && k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255 && o.x <= sc.x &&
                  o.y <= sc.y && o.x + o.w >= sc.x + sc.w && o.y + o.h >= sc.y + sc.h;
      op.pic = p;
      m.Record(Impl::kPicture, s.id, o, op);
    } else {
      op.pic = &m.pictures.Base(s, m.frame);
      m.Record(Impl::kStretched, s.id, o, op);
    }
    return;
  }
  SDL_Texture* t = m.sprites.Get(m.r, s, m.frame);
  if (!t) return;
  Impl::WindowOp op;
  op.kind = Impl::kPicture;
  op.what = s.id;
  op.tex = t;
  op.f = m.ToOutput(r);
  op.colour = ToRgba8(tint);
  // The first draw of the frame, an opaque picture over the whole screen: the clear is not drawn
  // (when composing; draw by draw, it is, as it always was).
  const SDL_Rect& sc = m.screenRect;
  const Rgba8 k = op.colour;
  if (m.composeLayers && m.winOps.size() == 1 && m.winOps[0].kind == Impl::kClear && k.r == 255 && k.g == 255 && k.b == 255 &&
      k.a == 255 && op.f.x <= static_cast<float>(sc.x) && op.f.y <= static_cast<float>(sc.y) &&
      op.f.x + op.f.w >= static_cast<float>(sc.x + sc.w) && op.f.y + op.f.h >= static_cast<float>(sc.y + sc.h) &&
      m.Opaque(s))
    m.winOps[0].covered = true;
  m.RecordWindow(op);
}

// Where a text's texture goes in the output (its glyphs line up with the box; an outline reaches
// past it), and the texture; false when the text draws nothing.
bool SdlRenderer::PlaceText(std::string_view utf8, const Rect& box, const TextStyle& style, PlacedText& out) {
  if (utf8.empty()) return false;
  Impl& m = *impl_;
  const float s = m.lb.scale;
  const int px = QuantiseFontPixels(style.size * s);
  if (px <= 0) return false;
  const int outline = style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline * s))) : 0;
  // The label's opacity is applied when drawing; the texture keeps the colours' relative alphas so
  // that a fading label reuses one texture.
  const float opacity =
      std::clamp(std::max(style.color.a, outline > 0 ? style.outlineColor.a : 0.0f), 0.0f, 1.0f);
  if (opacity <= 0) return false;
  TextKey key;
  if (style.wrap) {
    // The glyphs (not the outline) keep inside the box, as with alignment.
    const int width = std::max(1, static_cast<int>(std::floor(box.w * s + 1e-3f)));
    key.text = m.wraps.Get(m.fonts, utf8, px, style.bold, width, m.frame);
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
  CachedTexture& t = m.texts.Get(m.r, m.fonts, key, m.frame);
  if (!t.tex) return false;

  SDL_FRect b = m.ToOutput(box);
  const float tw = static_cast<float>(t.w), th = static_cast<float>(t.h), o = static_cast<float>(outline);
  float x = style.h == HAlign::Left    ? b.x - o
            : style.h == HAlign::Right ? b.x + b.w - tw + o
                                       : b.x + (b.w - tw) / 2;
  float y = style.v == VAlign::Top      ? b.y - o
            : style.v == VAlign::Bottom ? b.y + b.h - th + o
                                        : b.y + (b.h - th) / 2;
  out.texture = t.tex.get();
  out.pixels = t.pixels.empty() ? nullptr : t.pixels.data();
  out.serial = t.serial;
  out.opacity = opacity;
  out.x = static_cast<int>(std::lround(x));
  out.y = static_cast<int>(std::lround(y));
  out.w = t.w;
  out.h = t.h;
  return true;
}

void SdlRenderer::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
  PlacedText p;
  if (!PlaceText(utf8, box, style, p)) return;
  Impl& m = *impl_;
  SDL_Rect d{p.x, p.y, p.w, p.h};
  if (m.canvas) {
    if (!m.OnCanvas(d)) return;
    Impl::CanvasOp op;
    op.tex = p.texture;
    op.texPixels = p.pixels;
    op.colour = {255, 255, 255, To8(p.opacity)};
    m.Record(Impl::kText, p.serial, d, op);
    return;
  }
  Impl::WindowOp op;
  op.kind = Impl::kText;
  op.what = p.serial;
  op.tex = p.texture;
  op.o = d;
  op.colour = {255, 255, 255, To8(p.opacity)};
  m.RecordWindow(op);
}

Rect SdlRenderer::TextBounds(std::string_view utf8, const Rect& box, const TextStyle& style) {
  PlacedText p;
  if (!PlaceText(utf8, box, style, p)) return {};
  const Letterbox& lb = impl_->lb;
  const float w = static_cast<float>(p.w) / lb.scale, h = static_cast<float>(p.h) / lb.scale;
  const float x = (static_cast<float>(p.x) - lb.x) / lb.scale;
  const float top = (static_cast<float>(p.y) - lb.y) / lb.scale;
  return {x, static_cast<float>(logicalH_) - top - h, w, h};
}

void SdlRenderer::End() {
  Impl& m = *impl_;
  if (m.canvas) m.FinishCanvasFrame();
  if (m.deferWindow) m.FinishWindowFrame();
  SDL_RenderSetClipRect(m.r, nullptr);
  m.sprites.Evict(m.frame);
  m.texts.Evict(m.frame);
  m.wraps.Evict(m.frame);
  m.discs.Evict(m.frame);
  m.canvas = {};  // a window's surface may be replaced before the next frame
  m.pictures.Evict(m.frame);
  m.corners.Evict(m.frame);
  m.fonts.Evict(m.frame);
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
bool WritePng(const std::string& path, const std::uint8_t* rgba, int w, int h, int pitch,
              std::string& error) {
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

std::span<const std::uint8_t> SdlRenderer::offscreenPixels() const {
  const SDL_Surface* own = impl_->surface.get();
  // Rows packed, as ReadPixels has them (a 32-bit surface's pitch is its width's bytes).
  if (!own || own->format->format != SDL_PIXELFORMAT_RGBA32 || own->pitch != own->w * 4) return {};
  return {static_cast<const std::uint8_t*>(own->pixels), static_cast<std::size_t>(own->pitch) * own->h};
}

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
  m.wraps.Clear();
  m.texts.Clear();
  m.fonts.SetPath(std::move(path));
}

void SdlRenderer::RequireFont() { impl_->fonts.Get(QuantiseFontPixels(24), 0, false, impl_->frame); }

std::size_t SdlRenderer::cachedSpriteTextures() const {
  return impl_->sprites.size() + impl_->pictures.bases();
}
std::size_t SdlRenderer::cachedScaledSprites() const { return impl_->pictures.scaled(); }
std::size_t SdlRenderer::cachedTextTextures() const { return impl_->texts.size(); }
std::size_t SdlRenderer::cachedTextWraps() const { return impl_->wraps.size(); }

void SdlRenderer::SetDrawThreads(int threads) { impl_->workers = std::make_unique<BandWorkers>(threads); }

int SdlRenderer::drawThreads() const { return impl_->workers->threads(); }

void SdlRenderer::SetComposeLayers(bool on) {
  impl_->composeLayers = on;
  ForgetLayers();
}

void SdlRenderer::ForgetLayers() { impl_->layerOps.clear(); }

void SdlRenderer::SetPartialRedraw(bool on) {
  impl_->partialRedraw = on;
  impl_->lastValid = false;
}

std::size_t SdlRenderer::lastLayerDraws() const { return impl_->layerDraws; }

std::uint64_t SdlRenderer::lastRedrawnPixels() const { return impl_->redrawnPixels; }

}  // namespace eng
