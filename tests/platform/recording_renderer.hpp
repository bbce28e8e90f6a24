#pragma once
// A renderer that records what it is asked to draw, for tests of drawable components.
#include <string>
#include <vector>

#include "platform/draw/renderer.hpp"

namespace eng::drawtest {

enum class DrawKind { Rect, RoundedRect, Sprite, Text };

struct DrawCall {
  DrawKind kind;
  Rect rect;
  Color color;         // fill colour, sprite tint or text colour
  float radius = 0;    // rounded rectangles
  std::string sprite;  // sprite name
  std::string text;
  TextStyle style;
};

class RecordingRenderer : public Renderer {
 public:
  std::vector<DrawCall> calls;
  int frames = 0;

  void Begin(Color) override {
    calls.clear();
    ++frames;
  }
  void FillRect(const Rect& r, Color c) override { calls.push_back({DrawKind::Rect, r, c, 0, {}, {}, {}}); }
  void FillRoundedRect(const Rect& r, float radius, Color c) override {
    calls.push_back({DrawKind::RoundedRect, r, c, radius, {}, {}, {}});
  }
  void DrawSprite(const Sprite& s, const Rect& r, Color tint) override {
    calls.push_back({DrawKind::Sprite, r, tint, 0, s.name, {}, {}});
  }
  void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) override {
    calls.push_back({DrawKind::Text, box, style.color, 0, {}, std::string(utf8), style});
  }
  void End() override {}

  std::vector<DrawCall> Of(DrawKind k) const {
    std::vector<DrawCall> out;
    for (const auto& c : calls)
      if (c.kind == k) out.push_back(c);
    return out;
  }
};

}  // namespace eng::drawtest
