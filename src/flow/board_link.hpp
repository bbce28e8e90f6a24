#pragma once
// A board and a drag on it as a short link: ?board=ROWS&route=START MOVES.
//
//   board  the 30 pieces, top row first, each row from the left, as the letters R B G Y K M
//          (Red Blue Green Yellow Black Magenta); five rows of six joined by '/' read the same.
//   route  the start cell as two digits, its column (0-5 from the left) and its row (0-4 from the
//          bottom), then one letter a move: U D L R (up, down, left, right on the screen). Optional.
//
// For example ?board=RRGBYKBGYKMRGYKMRBYKMRBGKMRBGY&route=23ULLD picks up the piece in column 2, row 3
// and drags it up, left, left and down.
#include <optional>
#include <string>
#include <string_view>

#include "battle/board_preset.hpp"
#include "battle/drag_route.hpp"

struct BoardLink {
  BoardPreset::Kinds board{};
  std::optional<DragRoute> route;
};

namespace board_link {

// What a quick finger drags before the countdown ends; longer routes are not shown.
inline constexpr int kMaxMoves = 50;

// Reads the query of a link: "board=...&route=..." (a leading '?' or a whole address before it is
// allowed; other parameters are left alone). None, with a reason short enough for one line of a
// notice, for a malformed link.
std::optional<BoardLink> Decode(std::string_view link, std::string& error);
// Reads a route as the link writes it ("23ULLD"). False with a one-line reason.
bool DecodeRoute(std::string_view text, DragRoute& route, std::string& error);
// The route as the link writes it.
std::string RouteText(const DragRoute& route);
// The link to a board and a route under address (the page that opens it).
std::string Encode(std::string_view address, const BoardLink& link);

}  // namespace board_link
