#pragma once
// Shrinks a label's text to fit its box: content texts (a character's traits, a phrase) vary in
// length and the renderer does not wrap. Widths are estimated from the characters (full-width
// ones one em, others about 0.6 em), which is close for the game's Japanese font. Add it before
// the label on the same object: it fits the text again just before the label is drawn.
#include <string>
#include <string_view>

#include "platform/core/component.hpp"

namespace eng {
class TextLabel;
}

class TextFit : public eng::Component {
 public:
  float maxSize = 48;  // the size when the text fits
  float minSize = 18;

  // Widest line of the text in ems, and its number of lines.
  static float WidthInEms(std::string_view utf8);
  static int LineCount(std::string_view utf8);
  void Fit();

  bool IsDrawable() const override { return true; }
  void Draw(eng::DrawContext&) override { Fit(); }

 protected:
  void Update() override { Fit(); }

 private:
  std::string fitted_;
  bool done_ = false;
};
