#include "scenes/text_fit.hpp"

#include <algorithm>

#include "platform/ui/layout_box.hpp"
#include "platform/ui/text_label.hpp"

namespace {
constexpr float kNarrowEm = 0.6f;
constexpr float kWideEm = 1.08f;  // a hair over one em: the renderer rounds font sizes up
}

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
      const bool halfKana = len == 3 && c == 0xEF &&
                            ((static_cast<unsigned char>(s[i + 1]) == 0xBD && static_cast<unsigned char>(s[i + 2]) >= 0xA1) ||
                             static_cast<unsigned char>(s[i + 1]) == 0xBE);
      line += halfKana ? kNarrowEm : kWideEm;
    }
    i += std::min(len, s.size() - i);
  }
  return std::max(widest, line);
}

int TextFit::LineCount(std::string_view s) { return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

void TextFit::Fit() {
  auto* label = GetComponent<eng::TextLabel>();
  if (!label || (done_ && label->text == fitted_)) return;
  const auto* box = GetComponent<eng::LayoutBox>();
  const eng::Vec2 size = box ? box->size : eng::LayoutBox::kDefaultSize;
  float px = maxSize;
  const float ems = WidthInEms(label->text);
  if (ems > 0) px = std::min(px, size.x / ems);
  const float rows = static_cast<float>(LineCount(label->text)) * label->style.lineSpacing;
  if (rows > 0) px = std::min(px, size.y / rows);
  label->style.size = std::max(minSize, px);
  fitted_ = label->text;
  done_ = true;
}
