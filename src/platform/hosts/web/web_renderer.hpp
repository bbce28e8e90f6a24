#pragma once
// The drawing interface on the page's 2D canvas. The canvas holds the logical screen pixel for
// pixel (the page scales it with CSS); logical coordinates have their origin bottom-left with y up,
// the canvas's top-left with y down. Pictures are uploaded to the page once, keyed by Sprite::id,
// and let go when they have not been drawn for a while. Text is drawn by the browser with its
// Japanese fonts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/renderer.hpp"

namespace eng {

class WebRenderer final : public Renderer {
 public:
  WebRenderer(int logicalWidth, int logicalHeight);
  WebRenderer(const WebRenderer&) = delete;
  WebRenderer& operator=(const WebRenderer&) = delete;
  ~WebRenderer() override;

  void Begin(Color clear) override;
  void FillRect(const Rect& r, Color c) override;
  void FillRoundedRect(const Rect& r, float radius, Color c) override;
  void DrawSprite(const Sprite& s, const Rect& r, Color tint) override;
  void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) override;
  void End() override;
  void PushClip(const Rect& r) override;
  void PopClip() override;

  std::size_t cachedSprites() const { return sprites_.size(); }
  std::size_t cachedWraps() const { return wraps_.size(); }
  // The draws a frame begins with that stayed the same over the last frames are kept on a canvas
  // of the page's and copied in one pass; off, every draw is drawn each frame.
  void SetComposeLayers(bool on) {
    composeLayers_ = on;
    layerOps_.clear();
    baseOps_.clear();
    lastDrawn_ = false;
  }
  // How many of the last frame's draws (its clear included) came from that canvas, or were left on
  // the page's canvas from the frame before.
  std::size_t lastLayerDraws() const { return layerDraws_; }

 private:
  struct Uploaded {
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
    bool opaque = false;  // every pixel
  };
  struct Wrapped {
    std::string lines;
    std::uint64_t lastUsed = 0;
  };
  // A wrapped label's lines as broken at its font and box width (measuring is a call to the page).
  const std::string& Wrap(std::string_view text, float size, bool bold, float width);
  // Canvas y of the top edge of a logical rectangle.
  float Top(const Rect& r) const { return static_cast<float>(h_) - r.y - r.h; }

  // A frame's draws wait for its end (see FinishFrame).
  enum class OpKind : std::uint8_t { Clear, Fill, Rounded, Sprite, Text };
  struct Op {
    OpKind kind = OpKind::Fill;
    std::uint64_t id = 0;      // the sprite
    std::array<float, 6> f{};  // x, y, w, h, the radius or text size, the alpha
    std::array<int, 3> c{};    // the colour or tint
    std::array<float, 3> t{};  // a text's line advance, outline width and its alpha
    std::array<int, 3> oc{};   // a text's outline colour
    std::string text;
    bool bold = false;
    std::int8_t ha = 1, va = 1;
    // Clear: an opaque picture over the whole screen comes next, and nothing of the clear shows.
    bool covered = false;
    std::vector<std::array<float, 4>> clips;  // the clips pushed when it was drawn (x, y, w, h)
    bool operator==(const Op&) const = default;
  };
  // A layer must hold the clear and at least two draws to save anything over drawing them.
  static constexpr std::size_t kLayerLeastOps = 3;
  // The background's canvas: the covered clear and the picture over it.
  static constexpr std::size_t kBaseOps = 2;
  void Record(Op op);
  void Draw(const Op& op) const;
  void DrawOps(std::size_t from, std::size_t to) const;
  void DrawFrom(std::size_t from, std::size_t to) const;
  void FinishFrame();

  int w_, h_;
  std::uint64_t frame_ = 0;
  std::vector<Op> ops_, lastOps_, layerOps_, baseOps_;
  std::vector<std::array<float, 4>> clips_;
  std::size_t lastShared_ = 0;  // how many draws the last frame shared with the one before
  std::size_t layerDraws_ = 0;
  bool composeLayers_ = true;
  bool baseFits_ = false;   // this frame begins with the background's canvas
  bool lastDrawn_ = false;  // the page's canvas holds the last frame
  std::unordered_map<std::uint64_t, Uploaded> sprites_;
  std::unordered_map<std::string, Wrapped> wraps_;  // key: size, bold, width and the text
};

}  // namespace eng
