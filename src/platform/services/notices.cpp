#include "platform/services/notices.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "platform/draw/line_break.hpp"
#include "platform/services/overlay_paint.hpp"

namespace eng {

namespace {

constexpr double kFadeIn = 0.15;
constexpr double kFadeOut = 0.3;

std::vector<std::string> SplitLines(std::string_view s) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

bool EndsWithAny(std::string_view s, std::initializer_list<std::string_view> ends) {
  for (std::string_view e : ends)
    if (s.size() >= e.size() && s.substr(s.size() - e.size()) == e) return true;
  return false;
}

std::string_view TrimSpaces(std::string_view s) {
  for (bool again = true; again;) {
    again = false;
    for (std::string_view sp : {std::string_view(" "), std::string_view("\u3000")}) {
      if (s.size() >= sp.size() && s.substr(0, sp.size()) == sp) s.remove_prefix(sp.size()), again = true;
      if (s.size() >= sp.size() && s.substr(s.size() - sp.size()) == sp)
        s.remove_suffix(sp.size()), again = true;
    }
  }
  return s;
}

// A line's phrases: each ends after a comma, a full stop, a mark or a space, with the closing
// brackets that follow it (which may not start a line).
std::vector<std::string> Phrases(std::string_view line) {
  std::vector<std::string> out(1);
  bool ended = false;
  for (std::size_t i = 0; i < line.size();) {
    const auto b = static_cast<unsigned char>(line[i]);
    const std::size_t n = std::min(line.size() - i, b < 0x80    ? std::size_t{1}
                                                    : b >= 0xF0 ? 4
                                                    : b >= 0xE0 ? 3
                                                                : 2);
    const std::string_view ch = line.substr(i, n);
    const bool closing = ch == "」" || ch == "』" || ch == "）" || ch == ")" || ch == "］";
    if (ended && !closing && !out.back().empty()) out.emplace_back();
    out.back().append(ch);
    ended = EndsWithAny(out.back(), {"、", "。", "，", "．", "！", "？", "!", "?", " ", "\u3000"}) ||
            (ended && closing);
    i += n;
  }
  return out;
}

// Lines of at most maxWidth: whole phrases where they fit, so that a line ends where a reader
// pauses; a phrase longer than a line is broken where Japanese line breaking allows.
std::vector<std::string> BreakNotice(const std::string& text, float maxWidth, const MeasureText& measure) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : SplitLines(text)) {
    std::string cur;
    auto flush = [&] {
      lines.emplace_back(TrimSpaces(cur));
      cur.clear();
    };
    for (const std::string& p : Phrases(paragraph)) {
      if (measure(TrimSpaces(cur + p)) <= maxWidth) {
        cur += p;
        continue;
      }
      if (!TrimSpaces(cur).empty()) flush();
      const std::vector<std::string> parts = SplitLines(BreakLines(TrimSpaces(p), maxWidth, measure));
      for (std::size_t i = 0; i + 1 < parts.size(); ++i) lines.push_back(parts[i]);
      cur = parts.back();
    }
    flush();
  }
  return lines;
}

}  // namespace

void Notices::Show(const std::string& text) {
  if (text.empty()) return;
  if (!queue_.empty() && queue_.front() == text) {
    t_ = std::min(t_, kFadeIn);  // up again for its whole time, without flickering
    return;
  }
  if (std::find(queue_.begin(), queue_.end(), text) != queue_.end()) return;
  if (queue_.size() > kMaxWaiting) return;
  if (queue_.empty()) t_ = 0;
  queue_.push_back(text);
}

void Notices::Tick(const InputState&, double dt) {
  if (queue_.empty()) return;
  t_ += dt;
  if (t_ >= kSeconds) {
    queue_.pop_front();
    t_ = 0;
  }
}

Notices::Layout Notices::MakeLayout(int w, int h) const {
  const float fw = static_cast<float>(w);
  const float u = fw / 1080.0f;
  const float textSize = 42 * u, lineHeight = textSize * 1.3f;
  const float padX = 60 * u, padY = 26 * u, margin = 48 * u;
  const MeasureText measure = [textSize](std::string_view s) { return paint::Ems(s) * textSize; };
  // The lines and the pill's size for a text width: short texts stay on one line, a long one is
  // broken between phrases.
  auto shape = [&](float maxText) {
    Layout l;
    l.u = u;
    l.textSize = textSize;
    l.lineHeight = lineHeight;
    l.lines = BreakNotice(current(), std::max(textSize, maxText), measure);
    float widest = 0;
    for (const auto& line : l.lines) widest = std::max(widest, measure(line));
    l.pill.w = std::min(fw - 2 * margin, widest + 2 * padX);
    l.pill.h = static_cast<float>(l.lines.size()) * lineHeight + 2 * padY;
    return l;
  };
  // Near the bottom as on a phone, above the banner's strip and the row of buttons that screens
  // keep just above it.
  const float strip = bottomStrip_ ? bottomStrip_() : 0.0f;
  Layout wide = shape(fw - 2 * margin - 2 * padX);
  const float preferred = std::min(strip + 260 * u, static_cast<float>(h) - topInset_ - wide.pill.h);
  wide.pill.x = (fw - wide.pill.w) / 2;
  wide.pill.y = preferred;
  if (!keepClear_) return wide;

  // Clear of what must stay seen: the preferred place, else beside one of those things, nearest
  // the preferred place; a narrower pill, or one at a side, where the full one finds no room; where
  // nothing is clear, the place that covers the least.
  const std::vector<Rect> clear = keepClear_();
  auto covered = [&](const Rect& p) {
    float area = 0;
    for (const Rect& r : clear) {
      const float across = std::min(p.x + p.w, r.x + r.w) - std::max(p.x, r.x);
      const float up = std::min(p.y + p.h, r.y + r.h) - std::max(p.y, r.y);
      if (across > 0 && up > 0) area += across * up;
    }
    return area;
  };
  const float gap = 12 * u, lowest = strip + gap;
  Layout best = wide;
  float bestArea = covered(wide.pill);
  int bestRank = 0;
  const Layout narrow = shape(540 * u);
  int rank = 0;
  for (const Layout* form : std::initializer_list<const Layout*>{&wide, &narrow}) {
    const float pw = form->pill.w, ph = form->pill.h, highest = static_cast<float>(h) - topInset_ - ph;
    std::vector<float> places{preferred};
    for (const Rect& r : clear) {
      places.push_back(r.y + r.h + gap);
      places.push_back(r.y - gap - ph);
    }
    for (float x : {(fw - pw) / 2, margin, fw - margin - pw}) {
      for (float y : places) {
        if (bestArea == 0) return best;
        if (y < lowest || y > highest) continue;
        const Rect p{x, y, pw, ph};
        const float area = covered(p);
        if (area < bestArea || (area == bestArea && rank == bestRank &&
                                std::abs(y - preferred) < std::abs(best.pill.y - preferred))) {
          best = *form;
          best.pill = p;
          bestArea = area;
          bestRank = rank;
        }
      }
      ++rank;
    }
  }
  return best;
}

std::vector<std::string> Notices::Lines() const {
  return Visible() ? MakeLayout(w_, h_).lines : std::vector<std::string>{};
}

Rect Notices::PillRect() const { return Visible() ? MakeLayout(w_, h_).pill : Rect{}; }

std::optional<OverlayShown> Notices::Shown() const {
  if (!Visible()) return std::nullopt;
  OverlayShown s;
  s.kind = "toast";
  s.rect = PillRect();
  s.text = current();
  return s;
}

void Notices::Draw(Renderer& r, int w, int h) {
  if (!Visible()) return;
  const Layout l = MakeLayout(w, h);
  float a = 1;
  if (t_ < kFadeIn) a = static_cast<float>(t_ / kFadeIn);
  if (t_ > kSeconds - kFadeOut) a = static_cast<float>(std::max(0.0, (kSeconds - t_) / kFadeOut));
  r.FillRoundedRect(l.pill, std::min(l.pill.h / 2, 48 * l.u), {0.1f, 0.1f, 0.12f, 0.86f * a});
  TextStyle st;
  st.size = l.textSize;
  st.color = {1, 1, 1, a};
  st.lineSpacing = 1.3f;
  // The lines are broken already: the renderer must not break them again elsewhere.
  st.wrap = false;
  std::string text;
  for (std::size_t i = 0; i < l.lines.size(); ++i) text += (i ? "\n" : "") + l.lines[i];
  r.DrawText(text, l.pill, st);
}

}  // namespace eng
