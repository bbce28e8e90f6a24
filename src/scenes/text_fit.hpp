#pragma once
// Fits a label's text to its box: content texts (names, traits, phrases, numbers) vary in length.
// A label that does not wrap shrinks until its widest line fits the box's width (less its outline)
// and its lines its height; below minSize it wraps instead when broken lines fit its box at a larger
// size. A wrapping label (its style's wrap) takes the largest size at which its broken lines fit. Widths are
// estimated from the characters (full-width ones a hair over one em, others 0.6 em), a little wider than the
// game's Japanese font draws them, so that a fitted text never spills on any host. Add it before the label on
// the same object: it fits the text again just before the label is drawn.
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/ui/ui_fwd.hpp"

class TextFit : public eng::Component {
 public:
  float maxSize = 48;  // the size when the text fits
  // Below this size a one-line text tries wrapping; either way it never spills out of its box.
  float minSize = 18;

  // Widest line of the text in ems, and its number of lines.
  static float WidthInEms(std::string_view utf8);
  static int LineCount(std::string_view utf8);
  // The text broken into lines of at most width pixels at size px, as the renderers break it.
  static std::string Wrapped(std::string_view utf8, float width, float px);
  static float HeightOf(int lines, float lineSpacing, float px);
  void Fit();

  bool IsDrawable() const override { return true; }
  void Draw(eng::DrawContext&) override { Fit(); }

 protected:
  void Update() override { Fit(); }

 private:
  float WrappedSize(std::string_view text, float width, float height, float lineSpacing) const;
  std::string fitted_;
  bool done_ = false;
};
