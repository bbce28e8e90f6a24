/*
 * Rewrites a page's query string as command-line arguments and passes them to the ordinary
 * command-line parser, which checks the values. Items are split at '&' and '=' before decoding, so
 * an escaped '&' stays inside its value. Board and route are held until the loop ends, because
 * which option they become depends on both.
 */
#include "app/web_query.hpp"

#include <array>
#include <optional>
#include <vector>

namespace app {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Decode(const std::string& in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '+') {
      out += ' ';
    } else if (in[i] == '%') {
      // Both digits must be there: "%4" at the end is refused, while "%41" gives 4 * 16 + 1 = 65,
      // the letter A.
      if (i + 2 >= in.size()) return false;
      const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
      if (hi < 0 || lo < 0) return false;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += in[i];
    }
  }
  return true;
}

// An empty value counts as true, so a bare "?mute" switches the option on.
bool IsTrue(const std::string& v) { return v.empty() || v == "1" || v == "true" || v == "yes" || v == "on"; }

}  // namespace

ParseResult ParseWebQuery(const std::string& query) {
  static constexpr std::array<const char*, 5> kValued = {"seed", "scene", "quest", "progress", "ads"};
  std::vector<std::string> args;
  std::optional<std::string> board, route;
  std::size_t at = !query.empty() && query[0] == '?' ? 1 : 0;
  // When at equals the size, the pass finds an empty item and skips it; at then moves past the
  // size, which ends the loop.
  while (at <= query.size()) {
    std::size_t end = query.find('&', at);
    if (end == std::string::npos) end = query.size();
    const std::string item = query.substr(at, end - at);
    at = end + 1;
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    std::string key, value;
    if (!Decode(item.substr(0, eq), key) ||
        !Decode(eq == std::string::npos ? std::string() : item.substr(eq + 1), value)) {
      ParseResult bad;
      bad.error = OneLine("the page's address has a malformed parameter '" + item + "'");
      return bad;
    }
    if (key == "mute" || key == "practice") {
      if (IsTrue(value)) args.push_back("--" + key);
      continue;
    }
    // A repeated board or route replaces the earlier one, whereas the options below are passed on
    // each time they occur.
    if (key == "board") board = value;
    if (key == "route") route = value;
    for (const char* k : kValued)
      if (key == k) {
        args.push_back(std::string("--") + k);
        args.push_back(value);
      }
  }
  // A shared board (?board=ROWS&route=...: 30 letters, or any route) is read by the link's own
  // reader, which says on screen what is wrong with a malformed one; five rows joined by '/' and
  // no route are the first fill of the battle, as --board.
  if (route || (board && !board->empty() && board->find('/') == std::string::npos)) {
    args.push_back("--link");
    args.push_back("board=" + board.value_or("") + (route ? "&route=" + *route : ""));
  } else if (board) {
    args.push_back("--board");
    args.push_back(*board);
  }
  ParseResult r = ParseCommandLine(args);
  if (!r.error.empty()) r.error = "the page's address: " + r.error;
  return r;
}

bool IsLinkVisit(const RunOptions& o) {
  // Seed, ads, mute and practice do not count, so an address with only those is no link visit.
  return !o.scene.empty() || o.quest.has_value() || !o.board.empty() || !o.link.empty() ||
         !o.progress.empty();
}

}  // namespace app
