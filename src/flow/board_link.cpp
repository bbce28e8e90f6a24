/*
 * Turns a board and an optional drag into link text and back. Decode cuts the query out of the
 * link, collects the raw board and route values, then checks the board before the route; the first
 * failure ends it with a one-line reason in error. Encode writes the same form and checks nothing,
 * so its caller must hand it a board and route that Decode would accept. No state is kept between
 * calls.
 */
#include "flow/board_link.hpp"

#include <vector>

namespace board_link {
namespace {

constexpr int kColumns = BoardPreset::kColumns;
constexpr int kRows = BoardPreset::kRows;

// The value 0 to 15 of a hex digit in either case, or -1 for any other character; callers test for
// the negative before they calculate with it.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding; '+' reads as a space, as a form's query writes it.
bool Unescape(std::string_view in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '+') {
      out += ' ';
    } else if (in[i] == '%') {
      // Both digits must lie inside the text, so a link cut off after "%4" fails here instead of
      // being read past its end.
      if (i + 2 >= in.size() || HexDigit(in[i + 1]) < 0 || HexDigit(in[i + 2]) < 0) return false;
      // "%2F" gives 2 * 16 + 15 = 47, the '/', so an escaped row separator reads like a plain one.
      out += static_cast<char>(HexDigit(in[i + 1]) * 16 + HexDigit(in[i + 2]));
      i += 2;
    } else {
      out += in[i];
    }
  }
  return true;
}

// Text without a '?' is taken as the query itself. A fragment after '#' is cut off, or it would
// end up in the last value.
std::string_view QueryOf(std::string_view link) {
  const auto q = link.find('?');
  if (q != std::string_view::npos) link = link.substr(q + 1);
  const auto hash = link.find('#');
  return hash == std::string_view::npos ? link : link.substr(0, hash);
}

struct Params {
  std::optional<std::string> board, route;
};

bool ReadParams(std::string_view query, Params& p, std::string& error) {
  std::size_t at = 0;
  while (at <= query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view item = query.substr(at, end - at);
    at = end + 1;
    // The split comes before the decoding, so an escaped '&' or '=' stays part of its value. A key
    // without '=' gets an empty value, and of a repeated key the last one counts.
    const auto eq = item.find('=');
    const std::string_view key = item.substr(0, eq);
    if (key != "board" && key != "route") continue;
    std::string value;
    if (!Unescape(eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1), value)) {
      error = "リンクに読めない文字があります";
      return false;
    }
    (key == "board" ? p.board : p.route) = value;
  }
  return true;
}

// The character at text[i], quoted for the notice: a whole UTF-8 character (a link is percent-
// decoded, so it may hold any), or a byte that is none (a control character, part of a broken
// sequence) as \xNN, so that the notice stays one line of text.
std::string QuotedAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  // The lead byte's top bits give the length: 110 means two bytes, 1110 three, 11110 four. A
  // continuation byte matches none of them and gets 0, which leads to the \xNN form.
  const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  bool whole = n > 0 && i + n <= text.size() && b >= 0x20 && b != 0x7f;
  for (std::size_t k = 1; whole && k < n; ++k) whole = (byte(i + k) >> 6) == 2;
  if (whole) return "「" + std::string(text.substr(i, n)) + "」";
  static constexpr char kHex[] = "0123456789abcdef";
  return std::string("「\\x") + kHex[b >> 4] + kHex[b & 0xf] + "」";
}

bool ReadBoard(const std::string& text, BoardPreset::Kinds& out, std::string& error) {
  std::string letters;
  for (char c : text)
    if (c != '/') letters += c;
  // Separators are already gone from the count, which is in bytes: one kana in the text counts as
  // three.
  if (letters.size() != static_cast<std::size_t>(BoardPreset::kCells)) {
    error = "盤面は30文字です（" + std::to_string(letters.size()) + "文字でした）";
    return false;
  }
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (!KindOf(letters[i], out[i])) {
      error = "盤面に使えない文字" + QuotedAt(letters, i) + "があります";
      return false;
    }
  // The count alone would accept slashes anywhere, so a text that has some must also pass as
  // proper rows.
  if (std::string why; text.find('/') != std::string::npos && !ParseBoardRows(text, out, why)) {
    // The rows form of --board: five rows of six, or none of it.
    error = "盤面を/で区切るなら6文字ずつ5行です";
    return false;
  }
  return true;
}

}  // namespace

// Follows the drag cell by cell so that no accepted route leaves the board. "23ULLD" starts at
// (2,3) and passes (2,4), (1,4) and (0,4) to end at (0,3). Two digits alone are a valid route
// without moves. On failure route may already hold the start and some moves, so use it only after
// true.
bool DecodeRoute(std::string_view text, DragRoute& route, std::string& error) {
  if (text.size() < 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9') {
    error = "ルートの始めは始点の列と行の2桁です";
    return false;
  }
  route.start = {text[0] - '0', text[1] - '0'};
  // Two digits can't be negative, so only the upper bounds need a test here; the moves below can
  // leave on any side.
  if (route.start.x >= kColumns || route.start.y >= kRows) {
    error = "ルートの始点 (" + std::to_string(route.start.x) + "," + std::to_string(route.start.y) +
            ") が盤面の外です";
    return false;
  }
  const std::string_view moves = text.substr(2);
  if (moves.size() > static_cast<std::size_t>(kMaxMoves)) {
    error =
        "ルートは" + std::to_string(kMaxMoves) + "手までです（" + std::to_string(moves.size()) + "手でした）";
    return false;
  }
  GridPos held = route.start;
  route.moves.clear();
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const auto step = StepFromLetter(moves[i]);
    if (!step) {
      error = "ルートに使えない文字" + QuotedAt(moves, i) + "があります";
      return false;
    }
    held = held + StepOffset(*step);
    if (held.x < 0 || held.x >= kColumns || held.y < 0 || held.y >= kRows) {
      error = "ルートが" + std::to_string(i + 1) + "手目で盤面の外に出ます";
      return false;
    }
    route.moves.push_back(*step);
  }
  return true;
}

// One character per coordinate is enough because columns and rows stay below ten; DecodeRoute
// relies on this fixed width.
std::string RouteText(const DragRoute& route) {
  std::string s;
  s += static_cast<char>('0' + route.start.x);
  s += static_cast<char>('0' + route.start.y);
  return s + RouteLetters(route);
}

std::optional<BoardLink> Decode(std::string_view link, std::string& error) {
  Params p;
  if (!ReadParams(QueryOf(link), p, error)) return std::nullopt;
  if (!p.board) {
    error = "リンクに盤面がありません";
    return std::nullopt;
  }
  BoardLink out;
  if (!ReadBoard(*p.board, out.board, error)) return std::nullopt;
  // A missing route is fine and stays empty, but "route=" with nothing after it is an error, as
  // DecodeRoute wants its two digits.
  if (p.route) {
    DragRoute route;
    if (!DecodeRoute(*p.route, route, error)) return std::nullopt;
    out.route = std::move(route);
  }
  return out;
}

std::string Encode(std::string_view address, const BoardLink& link) {
  std::string s(address);
  // An address that already has a query gets '&', so its own parameters survive and Decode skips
  // them.
  s += s.find('?') == std::string::npos ? '?' : '&';
  s += "board=";
  for (PieceKind k : link.board) s += PieceLetter(k);
  if (link.route) {
    s += "&route=" + RouteText(*link.route);
  }
  return s;
}

}  // namespace board_link
