#pragma once
// The drawing interface on the page's 2D canvas. The canvas holds the logical screen pixel for
// pixel (the page scales it with CSS); logical coordinates have their origin bottom-left with y up,
// the canvas's top-left with y down. Pictures are uploaded to the page once, keyed by Sprite::id,
// and let go when they have not been drawn for a while. Text is drawn by the browser with its
// Japanese fonts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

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

  std::size_t cachedSprites() const { return sprites_.size(); }
  std::size_t cachedWraps() const { return wraps_.size(); }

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

  void ClearNow(bool covered);

  int w_, h_;
  std::uint64_t frame_ = 0;
  Color clear_;
  bool clearPending_ = false;
  std::unordered_map<std::uint64_t, Uploaded> sprites_;
  std::unordered_map<std::string, Wrapped> wraps_;  // key: size, bold, width and the text
};

}  // namespace eng
