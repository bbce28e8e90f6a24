#pragma once
// A renderer that hands every draw to two renderers and compares their pixels at each frame's end:
// the same frames drawn two ways (only where they changed and whole, composed and draw by draw).
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>

#include "platform/draw/renderer.hpp"

namespace battle_test {

class BothWays final : public eng::Renderer {
 public:
  using Pixels = std::function<std::span<const std::uint8_t>()>;
  BothWays(eng::Renderer& a, Pixels aPixels, eng::Renderer& b, Pixels bPixels)
      : a_(a), b_(b), aPixels_(std::move(aPixels)), bPixels_(std::move(bPixels)) {}

  void Begin(eng::Color c) override {
    Each([&](eng::Renderer& r) { r.Begin(c); });
  }
  void FillRect(const eng::Rect& r, eng::Color c) override {
    Each([&](eng::Renderer& x) { x.FillRect(r, c); });
  }
  void FillRoundedRect(const eng::Rect& r, float radius, eng::Color c) override {
    Each([&](eng::Renderer& x) { x.FillRoundedRect(r, radius, c); });
  }
  void DrawSprite(const eng::Sprite& s, const eng::Rect& r, eng::Color tint) override {
    Each([&](eng::Renderer& x) { x.DrawSprite(s, r, tint); });
  }
  void DrawText(std::string_view t, const eng::Rect& box, const eng::TextStyle& st) override {
    Each([&](eng::Renderer& x) { x.DrawText(t, box, st); });
  }
  void End() override {
    Each([](eng::Renderer& r) { r.End(); });
    ++frames;
    if (afterEnd) afterEnd();
    const auto a = aPixels_(), b = bPixels_();
    if (a.empty() || a.size() != b.size() || std::memcmp(a.data(), b.data(), a.size()) != 0) {
      if (firstDiffering < 0) firstDiffering = frames;
      ++differing;
    }
  }

  int frames = 0, differing = 0, firstDiffering = -1;
  std::function<void()> afterEnd;  // before the comparison

 private:
  template <class F>
  void Each(F&& f) {
    f(a_);
    f(b_);
  }
  eng::Renderer &a_, &b_;
  Pixels aPixels_, bPixels_;
};

}  // namespace battle_test
