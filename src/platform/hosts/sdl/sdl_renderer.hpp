#pragma once
// The drawing interface on an SDL renderer: a window's (letterboxed: the logical screen scaled to
// fit, centred, black bars) or an off-screen software one over an RGBA surface (screenshots, tests).
// Logical coordinates have their origin bottom-left with y up; SDL's are top-left with y down.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/draw/renderer.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// Where the logical screen lies in the renderer's output, in output pixels (top-left origin).
struct Letterbox {
  float x = 0, y = 0;  // top-left corner of the logical screen
  float scale = 1;     // output pixels per logical pixel
  int outputWidth = 0, outputHeight = 0;

  static Letterbox Fit(int logicalW, int logicalH, int outputW, int outputH);
  // Output pixel (top-left origin) to logical screen (bottom-left origin, y up).
  Vec2 ToLogical(float ox, float oy, int logicalH) const;
};

class SdlRenderer final : public Renderer {
 public:
  // Draws on renderer (not owned; it must outlive this object).
  SdlRenderer(SDL_Renderer* renderer, int logicalWidth, int logicalHeight);
  // A software renderer over its own w x h RGBA surface; needs no display. Null on failure.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int w, int h);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;
  ~SdlRenderer() override;

  void Begin(Color clear) override;
  void FillRect(const Rect& r, Color c) override;
  void FillRoundedRect(const Rect& r, float radius, Color c) override;
  void DrawSprite(const Sprite& s, const Rect& r, Color tint) override;
  // Throws FontNotFound (see japanese_font.hpp) when no Japanese font is available.
  void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) override;
  void End() override;
  void PushClip(const Rect& r) override;
  void PopClip() override;
  // The rectangle that DrawText would cover (the whole text texture: its lines, their spacing and
  // the outline), in logical coordinates; empty when it would draw nothing. For checks of layout.
  Rect TextBounds(std::string_view utf8, const Rect& box, const TextStyle& style);

  // The output as RGBA8, top row first (the renderer's output size). For a window, read after
  // drawing and before presenting.
  std::vector<std::uint8_t> ReadPixels();
  // An off-screen renderer's own pixels after a frame, as ReadPixels gives them but without a
  // copy; empty for a window's renderer.
  std::span<const std::uint8_t> offscreenPixels() const;
  // Writes the output as PNG; false (and lastError()) on failure.
  bool SavePng(const std::string& path);
  const std::string& lastError() const { return error_; }

  int logicalWidth() const { return logicalW_; }
  int logicalHeight() const { return logicalH_; }
  // The letterbox for the renderer's current output size.
  Letterbox CurrentLetterbox() const;

  // Font file to use instead of $PB_FONT / fontconfig's choice; takes effect for new text.
  void SetFontPath(std::string path);
  // Opens the font now (hosts call it at start-up to fail early). Throws FontNotFound.
  void RequireFont();

  // An off-screen renderer keeps its last frame and draws a new one only where its draws differ
  // from the last frame's (the pixels are the same as drawn whole); off, every frame is drawn whole.
  void SetPartialRedraw(bool on);
  // Drawing through SDL (a window's renderer), the draws that stayed the same over the last frames
  // and meet no earlier draw that changed are kept drawn in a layer and copied in one pass, and the
  // clear is left out under an opaque picture over the whole screen (the pixels are the same as
  // drawn one by one); off, every draw is drawn each frame.
  void SetComposeLayers(bool on);
  // The layer's pixels are gone (a driver's render targets were reset): it is drawn again.
  void ForgetLayers();
  // How many of the last frame's draws (its clear included) were copied from the layer.
  std::size_t lastLayerDraws() const;
  // How many threads draw a frame's bands on a software canvas, this one included (1 to 16; by
  // default the cores less one, at most 6, or $PB_DRAW_THREADS). The pixels are the same for any.
  void SetDrawThreads(int threads);
  int drawThreads() const;
  // Output pixels the last frame drew (the whole screen when it was drawn whole, 0 when nothing
  // changed); each pixel counted once for each region it is in.
  std::uint64_t lastRedrawnPixels() const;

  // Cache sizes (tests and diagnostics).
  std::size_t cachedSpriteTextures() const;
  // Software renderers: copies of sprites at the sizes drawn, kept while they are drawn.
  std::size_t cachedScaledSprites() const;
  std::size_t cachedTextTextures() const;
  std::size_t cachedTextWraps() const;  // line breaks of wrapped texts

 private:
  struct Impl;
  struct PlacedText {
    SDL_Texture* texture = nullptr;
    const std::uint8_t* pixels = nullptr;  // the texture's, kept for a software canvas
    std::uint64_t serial = 0;              // the texture's, for the software canvas's record of what it drew
    float opacity = 1;
    int x = 0, y = 0, w = 0, h = 0;  // output pixels
  };
  SdlRenderer(int logicalWidth, int logicalHeight);
  bool PlaceText(std::string_view utf8, const Rect& box, const TextStyle& style, PlacedText& out);
  int logicalW_, logicalH_;
  std::string error_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
