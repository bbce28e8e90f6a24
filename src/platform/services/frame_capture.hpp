#pragma once
// A renderer that keeps what a frame drew (pictures included), so that the share sheet can show
// the very frame that was saved as a screenshot, scaled into a thumbnail, on any host.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/renderer.hpp"

namespace eng {

class FrameCapture final : public Renderer {
 public:
  FrameCapture(int screenWidth, int screenHeight) : w_(screenWidth), h_(screenHeight) {}

  void Begin(Color clear) override;
  void FillRect(const Rect& r, Color c) override;
  void FillRoundedRect(const Rect& r, float radius, Color c) override;
  void DrawSprite(const Sprite& s, const Rect& r, Color tint) override;
  void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) override;
  void End() override {}
  void PushClip(const Rect& r) override;
  void PopClip() override;

  // Draws the kept frame again, scaled from the whole screen into `into`.
  void Replay(Renderer& r, const Rect& into) const;
  [[nodiscard]] std::size_t size() const { return ops_.size(); }
  [[nodiscard]] bool empty() const { return ops_.empty() && !begun_; }

 private:
  enum class Kind { Rect, Rounded, Sprite, Text, Clip, Unclip };
  struct Op {
    Kind kind;
    Rect rect;
    Color color;
    float radius = 0;
    std::shared_ptr<const Sprite> sprite;
    std::string text;
    TextStyle style;
  };
  int w_, h_;
  bool begun_ = false;
  Color clear_{};
  std::vector<Op> ops_;
  std::map<std::uint64_t, std::shared_ptr<const Sprite>> sprites_;  // one copy per picture
};

}  // namespace eng
