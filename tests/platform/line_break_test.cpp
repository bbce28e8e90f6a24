// Where wrapped labels break: kinsoku for Japanese, whole words for Latin, never inside a character.
#include "platform/draw/line_break.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A fixed-pitch font: ASCII 5 wide, every other character 10 (what matters is the rule, not glyphs).
float Measure(std::string_view s) {
  float w = 0;
  for (unsigned char b : s) w += b < 0x80 ? 5.0f : (b & 0xC0) != 0x80 ? 10.0f : 0.0f;
  return w;
}

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

TEST(LineBreak, BreaksByTheRules) {
  struct Case {
    const char* text;
    float width;
    const char* want;
  };
  const Case cases[] = {
      {"あいう", 30, "あいう"},
      {"あいうえおかきくけこ", 40, "あいうえ\nおかきく\nけこ"},
      // Closing marks, prolonged sounds and small kana take the character before them along.
      {"あいうえ。かき", 40, "あいう\nえ。かき"},
      {"あいうえっと", 40, "あいう\nえっと"},
      {"あいうえー！", 40, "あいう\nえー！"},
      {"ああああ」、です", 40, "あああ\nあ」、で\nす"},
      {"とくちょう・ねばねば", 50, "とくちょ\nう・ねばね\nば"},
      // An opening bracket goes down with what it opens.
      {"あいう「えお」", 40, "あいう\n「えお」"},
      // Latin words break at spaces, which go; a word longer than the line breaks where it must.
      {"alpha beta gamma", 60, "alpha beta\ngamma"},
      {"ab   cd", 15, "ab\ncd"},
      {"abcdefghij", 25, "abcde\nfghij"},
      {"HPが30かいふく", 40, "HPが30か\nいふく"},
      {"こうげき 120", 45, "こうげき\n120"},
      // A full-width space between kana words goes at a break like a Latin one.
      {"ほんものの　ドラゴン", 60, "ほんものの\nドラゴン"},
      {"いきを　はく", 30, "いきを\nはく"},
      // Given line breaks stay, a '\r' before one goes; trailing spaces do not force a break.
      {"あいうえお\r\nか", 30, "あいう\nえお\nか"},
      {"あいう   ", 30, "あいう   "},
      {"", 30, ""},
      // Too narrow for anything: a character a line, closing marks hanging.
      {"あ。い", 5, "あ。\nい"},
      {"「あ」い", 5, "「あ」\nい"},
      // A stray byte is a character of its own, and no break splits a sequence.
      {"\xff" "あいう", 20, "\xff" "あ\nいう"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::BreakLines(c.text, c.width, Measure), c.want) << c.text << " in " << c.width;
}

TEST(LineBreak, EveryWidthKeepsTheTextFitsAndStartsNoLineWithAClosingMark) {
  const std::string text =
      "スライムが あらわれた！「こうげき」で　たおそう。HPが0に なると まけ、ーっ。";
  auto withoutSpaces = [](std::string s) {
    std::erase(s, ' ');
    std::erase(s, '\n');
    for (std::size_t at; (at = s.find("　")) != std::string::npos;) s.erase(at, 3);
    return s;
  };
  for (float width = 10; width <= 300; width += 5) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    const std::string out = eng::BreakLines(text, width, Measure);
    EXPECT_EQ(withoutSpaces(out), withoutSpaces(text));
    for (const std::string& line : Lines(out)) {
      ASSERT_FALSE(line.empty());
      for (const char* mark : {"。", "、", "！", "」", "ー", "っ", " ", "　"})
        EXPECT_NE(line.rfind(mark, 0), 0u) << "line starts with " << mark << ": " << line;
      EXPECT_NE(line.back(), ' ') << line;
      EXPECT_FALSE(line.ends_with("　")) << line;
      EXPECT_FALSE(line.ends_with("「")) << line;
      // The longest run that cannot be split ("け、ーっ。") is five characters.
      if (width >= 50) {
        EXPECT_LE(Measure(line), width) << line;
      }
    }
  }
}

// A very long text (a name of 20,000 characters, a run of spaces) is broken by measuring pieces of
// about a line at a time: what is measured grows with the text's length, not with its square, and
// the lines are those of breaking it piece by piece.
TEST(LineBreak, AVeryLongTextIsMeasuredInPiecesOfAboutALine) {
  struct Case {
    const char* what;
    std::string text;
  };
  std::string kana;
  for (int i = 0; i < 20000; ++i) kana += i % 7 ? "あ" : "ア";
  const Case cases[] = {
      {"kana", kana},
      {"one Latin word", std::string(20000, 'w')},
      {"words",
       [] {
         std::string s;
         for (int i = 0; i < 4000; ++i) s += "word ";
         return s;
       }()},
      {"a run of spaces", "a" + std::string(20000, ' ') + "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t measured = 0;
    const std::string out = eng::BreakLines(c.text, 200, [&](std::string_view piece) {
      measured += piece.size();
      return Measure(piece);
    });
    EXPECT_LT(measured, 40 * c.text.size())
        << "measured " << measured << " bytes of a text of " << c.text.size();
    for (const std::string& line : Lines(out)) EXPECT_LE(Measure(line), 200) << line;
  }
}

}  // namespace
