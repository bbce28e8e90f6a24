#include "platform/draw/line_break.hpp"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

struct CodePoint {
  std::size_t at = 0, len = 1;  // bytes
  char32_t c = 0;
};

// Code points with their byte ranges; a malformed byte is a code point of its own so that no
// break ever falls inside a sequence and nothing is lost.
std::vector<CodePoint> Decode(std::string_view s) {
  std::vector<CodePoint> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = n > 0 && i + n <= s.size();
    for (std::size_t k = 1; ok && k < n; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + k]);
      ok = (cb & 0xC0) == 0x80;
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      n = 1;
      c = 0xFFFD;
    }
    out.push_back({i, n, c});
    i += n;
  }
  return out;
}

bool In(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// The full-width space parts words in kana-only texts, as the Latin one does.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// May not start a line: closing punctuation, prolonged sound and iteration marks, small kana.
bool NoStart(char32_t c) {
  return In(U"、。，．,.!?！？:;：；)]}）］｝〕〉》」』】〙〗〟’”»ー〜～…‥・ゝゞヽヾ々〻゛゜"
            U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
            U"｡｣､･ｰｧｨｩｪｫｬｭｮｯ‼⁇⁈⁉",
            c);
}

// May not end a line: opening brackets and quotes.
bool NoEnd(char32_t c) { return In(U"([{（［｛〔〈《「『【〘〖〝‘“«", c); }

// Text set without spaces between words: a break may fall next to any of these.
bool IsWide(char32_t c) {
  return c >= 0x2E80 || (c >= 0x2190 && c <= 0x2BFF) || c == 0x2014 || c == 0x2015 || c == 0x2025 ||
         c == 0x2026;
}

// A break before cps[b] (0 < b < size), the line ending before any spaces in front of it.
bool BreakBefore(const std::vector<CodePoint>& cps, std::size_t b) {
  const char32_t prev = cps[b - 1].c, cur = cps[b].c;
  if (IsSpace(cur) || NoStart(cur)) return false;
  if (IsSpace(prev)) return true;
  if (NoEnd(prev)) return false;
  return IsWide(prev) || IsWide(cur);
}

void BreakParagraph(std::string_view p, float maxWidth, const MeasureText& measure, std::string& out) {
  const std::vector<CodePoint> cps = Decode(p);
  const std::size_t n = cps.size();
  auto byteAt = [&](std::size_t i) { return i < n ? cps[i].at : p.size(); };
  auto piece = [&](std::size_t a, std::size_t b) { return p.substr(byteAt(a), byteAt(b) - byteAt(a)); };
  auto fits = [&](std::size_t a, std::size_t b) { return measure(piece(a, b)) <= maxWidth; };
  auto trimEnd = [&](std::size_t a, std::size_t b) {
    while (b > a && IsSpace(cps[b - 1].c)) --b;
    return b;
  };

  std::size_t start = 0;
  while (true) {
    if (start >= n) {
      out.append(piece(start, n));
      return;
    }
    // The most characters from start that fit (widths grow with the length), found by doubling
    // and then halving, so that the pieces measured are a few times the line's length, never the
    // rest of the text: the whole text is broken in time linear in its length.
    std::size_t most = start;  // fits (no character at all)
    std::size_t over = n + 1;  // known not to fit (n + 1: none known)
    for (std::size_t step = 1;; step *= 2) {
      const std::size_t probe = std::min(start + step, n);
      if (!fits(start, probe)) {
        over = probe;
        break;
      }
      most = probe;
      if (probe == n) break;
    }
    for (std::size_t lo = most + 1, hi = over - 1; over <= n && lo <= hi;) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (fits(start, mid)) {
        most = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    if (most == n || trimEnd(start, n) <= most) {  // the rest fits, perhaps without its trailing spaces
      out.append(piece(start, n));
      return;
    }
    const std::size_t fit = std::max(most, start + 1);  // at least one character a line
    // The last allowed break whose line (without its trailing spaces) fits.
    std::size_t lineEnd = start, next = start;
    std::size_t e = start;  // trimEnd(start, b), kept up as b grows (a run of spaces is walked once)
    for (std::size_t b = start + 1; b < n; ++b) {
      if (!IsSpace(cps[b - 1].c)) e = b;
      if (e > fit) break;  // e never decreases as b grows
      if (e > start && BreakBefore(cps, b)) {
        lineEnd = e;
        next = b;
      }
    }
    if (lineEnd == start) {
      // Nowhere to break well: after the last character that fits, with closing marks (and
      // what follows an opening bracket) hanging past the width.
      next = fit;
      while (next < n && (NoStart(cps[next].c) || NoEnd(cps[next - 1].c))) ++next;
      lineEnd = trimEnd(start, next);
      while (next < n && IsSpace(cps[next].c)) ++next;
      if (next >= n) {
        out.append(piece(start, lineEnd));
        return;
      }
    }
    out.append(piece(start, lineEnd));
    out += '\n';
    start = next;
  }
}

}  // namespace

std::string BreakLines(std::string_view utf8, float maxWidth, const MeasureText& measure) {
  std::string out;
  out.reserve(utf8.size() + 8);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = utf8.find('\n', start);
    std::string_view line = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    BreakParagraph(line, maxWidth, measure, out);
    if (end == std::string_view::npos) return out;
    out += '\n';
    start = end + 1;
  }
}

}  // namespace eng
