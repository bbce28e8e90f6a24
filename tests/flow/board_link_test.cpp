// Board links (?board=...&route=...): what a link reads as, and the one-line reason a malformed
// link is refused with.
#include "flow/board_link.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/notices.hpp"

namespace {

constexpr const char* kBoardOfLink = "RRGBYKBGYKMRGYKMRBYKMRBGKMRBGY";

TEST(BoardLink, ReadsTheBoardTopRowFirstAndTheRouteFromItsStartCell) {
  std::string error;
  const auto link = board_link::Decode(
      std::string("https://example.com/play/?x=1&board=") + kBoardOfLink + "&route=23ULLD#top", error);
  ASSERT_TRUE(link) << error;
  // Top row first: the top-left cell is (0, 4), the bottom-right (5, 0).
  EXPECT_EQ(link->board[static_cast<std::size_t>(BoardPreset::IndexOf(0, 4))], PieceKind::Red);
  EXPECT_EQ(link->board[static_cast<std::size_t>(BoardPreset::IndexOf(5, 0))], PieceKind::Yellow);
  ASSERT_TRUE(link->route);
  EXPECT_EQ(link->route->start, (GridPos{2, 3}));
  EXPECT_EQ(RouteLetters(*link->route), "ULLD");

  // The rows form of --board reads the same; a board alone has no route.
  const auto rows = board_link::Decode("board=RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY", error);
  ASSERT_TRUE(rows) << error;
  EXPECT_EQ(rows->board, link->board);
  EXPECT_FALSE(rows->route);
}

TEST(BoardLink, EncodingAndDecodingGiveBackTheSameBoardAndRoute) {
  std::string error;
  for (const char* route :
       {"00", "23ULLD", "54DDDDLLLLLUUUURRRRR", "04RRRRRDDDDLLLLLUUURRRRRDDLLLLLUUURRRRRDDDDLLLLLUU"}) {
    const auto in = board_link::Decode(std::string("board=") + kBoardOfLink + "&route=" + route, error);
    ASSERT_TRUE(in) << route << ": " << error;
    const std::string url = board_link::Encode("https://example.com/play/", *in);
    EXPECT_EQ(url, std::string("https://example.com/play/?board=") + kBoardOfLink + "&route=" + route);
    const auto back = board_link::Decode(url, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->board, in->board);
    EXPECT_EQ(back->route, in->route);
  }
  // An address that has a query already gets the board after it.
  EXPECT_EQ(board_link::Encode("https://example.com/?lang=ja", BoardLink{})
                .rfind("https://example.com/?lang=ja&board=", 0),
            0u);
}

TEST(BoardLink, AMalformedLinkIsRefusedWithItsReasonOnOneLine) {
  const std::string b = kBoardOfLink;
  const std::string fifty(50, 'R'), fiftyOne(51, 'R');
  const struct {
    std::string link;
    const char* says;
  } cases[] = {
      {"route=23U", "リンクに盤面がありません"},
      {"board=RRGBYK", "30文字です（6文字でした）"},
      {"board=" + b + "R", "30文字です（31文字でした）"},
      {"board=" + b.substr(0, 29) + "X", "使えない文字「X」"},
      {"board=" + b.substr(0, 29) + "r", "使えない文字「r」"},  // lower case is no piece
      {"board=RRGBYK/BGYKMR/GYKMRB/YKMRBGKMRBGY", "6文字ずつ5行"},
      {"board=RRGBY%ZZ", "読めない文字"},
      {"board=" + b + "&route=", "始点の列と行の2桁です"},
      {"board=" + b + "&route=2", "始点の列と行の2桁です"},
      {"board=" + b + "&route=U3", "始点の列と行の2桁です"},
      {"board=" + b + "&route=62U", "始点 (6,2) が盤面の外"},
      {"board=" + b + "&route=25U", "始点 (2,5) が盤面の外"},
      {"board=" + b + "&route=23UX", "使えない文字「X」"},
      {"board=" + b + "&route=23uu", "使えない文字「u」"},
      {"board=" + b + "&route=23UU", "2手目で盤面の外に出ます"},
      {"board=" + b + "&route=00D", "1手目で盤面の外に出ます"},
      {"board=" + b + "&route=50RR", "1手目で盤面の外に出ます"},
      {"board=" + b + "&route=00" + std::string(51, 'R'), "50手までです（51手でした）"},
      // The character quoted is a whole one, and a byte that is none is written out.
      {"board=" + b.substr(0, 27) + "%E3%81%82", "使えない文字「あ」"},
      {"board=" + b.substr(0, 28) + "%E3%81", "使えない文字「\\xe3」"},
      {"board=" + b.substr(0, 29) + "%0A", "使えない文字「\\x0a」"},
      {"board=" + b + "&route=23U%1B[2J", "使えない文字「\\x1b」"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(board_link::Decode(c.link, error)) << c.link;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.link << " -> " << error;
    // One line as the player sees it, too: a notice on the screen the size the game is made for.
    eng::Notices notice(1080, 1920);
    notice.Show(error);
    EXPECT_EQ(notice.Lines().size(), 1u) << error;
  }
  // Fifty moves is the most; a route need not move at all.
  std::string error;
  std::string back;
  for (int i = 0; i < 25; ++i) back += "RL";
  EXPECT_TRUE(board_link::Decode("board=" + b + "&route=00" + back, error)) << error;
}

}  // namespace
