#pragma once
// Line breaking for wrapped text (TextStyle::wrap), shared by the hosts so that every host breaks
// a label at the same places; only the measuring is the host's.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Width of a piece of UTF-8 text in the caller's units (e.g. pixels at the drawn font size).
using MeasureText = std::function<float(std::string_view utf8)>;

// utf8 with each of its lines ('\n'; a '\r' before it is dropped) broken further, by inserting
// '\n', so that every line measures at most maxWidth. Breaks fall only on UTF-8 code point
// boundaries:
// - between two characters where either is Japanese/CJK (kana, kanji, full-width forms, symbols),
//   but never before closing punctuation, prolonged sound marks or small kana ("、。！？」）ー…ぁっャ")
//   and never after an opening bracket ("「（"), the kinsoku rules;
// - after a run of spaces, tabs or full-width spaces, which is then left out of both lines
//   (Latin words stay whole; a line never starts with a space).
// Where a line has no such place within maxWidth (a very long word, a box a character wide), it
// is broken after the last character that fits, with at least one character a line; closing
// punctuation that would start the next line, or the character after an opening bracket that
// would end this one, then hangs past the width instead.
std::string BreakLines(std::string_view utf8, float maxWidth, const MeasureText& measure);

}  // namespace eng
