#pragma once
// The small drawing interface that every host implements. All coordinates are screen pixels of
// the game's logical screen (origin bottom-left, y up); hosts scale to their window.
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/draw/sprite.hpp"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 48;  // pixel height of a line
  Color color{1, 1, 1, 1};
  HAlign h = HAlign::Center;
  VAlign v = VAlign::Middle;
  bool bold = false;
  float outline = 0;  // outline width in pixels, 0 for none
  Color outlineColor{0, 0, 0, 1};
  float lineSpacing = 1.2f;  // line advance as a multiple of size
  // When true, each line is broken further so that it fits the box width (see line_break.hpp):
  // Japanese text may break between any two characters, except before closing punctuation such
  // as "、。！？」）ー…" and small kana (kinsoku) or after an opening bracket; Latin words break at
  // spaces when possible. The box height is not enforced: extra lines are placed by the alignment.
  bool wrap = false;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Begin(Color clear) = 0;
  virtual void FillRect(const Rect& r, Color c) = 0;
  virtual void FillRoundedRect(const Rect& r, float radius, Color c) = 0;
  // The sprite stretched over r, multiplied by tint (tint.a scales its opacity).
  virtual void DrawSprite(const Sprite& s, const Rect& r, Color tint) = 0;
  // UTF-8 text, lines split at '\n', placed in box by the alignments.
  virtual void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) = 0;
  virtual void End() = 0;
  // What is drawn until the matching PopClip stays inside r (screen pixels; nested clips meet).
  // A renderer without clipping draws everything whole.
  virtual void PushClip(const Rect& r) { (void)r; }
  virtual void PopClip() {}
};

}  // namespace eng
