#include "scenes/text_fit.hpp"

#include <algorithm>

#include "platform/draw/line_break.hpp"
#include "platform/ui/layout_box.hpp"
#include "platform/ui/text_label.hpp"

namespace {
constexpr float kNarrowEm = 0.6f;
constexpr float kWideEm = 1.08f;  // a hair over one em: the renderer rounds font sizes up
}  // namespace

float TextFit::WidthInEms(std::string_view s) {
  float widest = 0, line = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0;
    } else if (len == 1) {
      line += kNarrowEm;
    } else {
      // Half-width katakana (U+FF61..U+FF9F) are narrow; everything else outside ASCII is full width.
      const bool halfKana =
          len == 3 && c == 0xEF &&
          ((static_cast<unsigned char>(s[i + 1]) == 0xBD && static_cast<unsigned char>(s[i + 2]) >= 0xA1) ||
           static_cast<unsigned char>(s[i + 1]) == 0xBE);
      line += halfKana ? kNarrowEm : kWideEm;
    }
    i += std::min(len, s.size() - i);
  }
  return std::max(widest, line);
}

int TextFit::LineCount(std::string_view s) {
  return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

std::string TextFit::Wrapped(std::string_view utf8, float width, float px) {
  return eng::BreakLines(utf8, width, [px](std::string_view t) { return WidthInEms(t) * px; });
}

// Height of the drawn lines in pixels at size px: a line is one em high, each further line one
// line advance more.
float TextFit::HeightOf(int lines, float lineSpacing, float px) {
  return (static_cast<float>(std::max(1, lines) - 1) * lineSpacing + 1) * px;
}

float TextFit::WrappedSize(std::string_view text, float width, float height, float lineSpacing) const {
  // The largest whole size whose broken lines fit; sizes fall in steps of one pixel.
  float px = std::floor(maxSize);
  for (; px > 1; px -= 1) {
    const std::string lines = Wrapped(text, width, px);
    if (WidthInEms(lines) * px <= width && HeightOf(LineCount(lines), lineSpacing, px) <= height) break;
  }
  return std::max(1.0f, px);
}

void TextFit::Fit() {
  auto* label = GetComponent<eng::TextLabel>();
  if (!label || (done_ && label->text == fitted_)) return;
  const auto* box = GetComponent<eng::LayoutBox>();
  const eng::Vec2 size = box ? box->size : eng::LayoutBox::kDefaultSize;
  eng::TextStyle& style = label->style;
  // The outline grows the drawn text by its width on each side.
  const float width = std::max(1.0f, size.x - 2 * style.outline);
  const float height = std::max(1.0f, size.y - 2 * style.outline);
  const std::string& text = label->text;
  float px = maxSize;
  if (style.wrap) {
    px = WrappedSize(text, width, height, style.lineSpacing);
  } else {
    const float ems = WidthInEms(text);
    if (ems > 0) px = std::min(px, width / ems);
    px = std::min(px, height / HeightOf(LineCount(text), style.lineSpacing, 1));
    if (px < minSize) {
      const float wrapped = WrappedSize(text, width, height, style.lineSpacing);
      if (wrapped > px) {
        style.wrap = true;
        px = wrapped;
      }
    }
  }
  style.size = std::max(1.0f, px);
  fitted_ = text;
  done_ = true;
}
