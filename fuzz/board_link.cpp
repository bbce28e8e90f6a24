// Board links (?board=ROWS&route=START MOVES, --link URL, --board with --route): whatever the reader
// takes, the link written for it reads back as the same board and route, and the route plays on
// the board.
#include "flow/board_link.hpp"

#include "battle/board_grid.hpp"
#include "battle/drag_route.hpp"
#include "fuzz_support.hpp"

namespace {

BoardGrid GridOf(const BoardPreset::Kinds& kinds) {
  BoardGrid grid;
  for (int y = 0; y < BoardPreset::kRows; ++y)
    for (int x = 0; x < BoardPreset::kColumns; ++x) grid.Set({x, y}, kinds[BoardPreset::IndexOf(x, y)]);
  return grid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::string error;
  // The route alone, as --route gives it.
  DragRoute route;
  if (!board_link::DecodeRoute(text, route, error)) {
    fuzz::Check(fuzz::Showable(error), "a refused route says why in a line of text", "", error);
  } else {
    const std::string written = board_link::RouteText(route);
    DragRoute again;
    fuzz::Check(board_link::DecodeRoute(written, again, error), "the route reader refuses what it wrote",
                written, error);
    fuzz::Check(again == route, "a route read back is the same", text, written);
  }
  const auto link = board_link::Decode(text, error);
  if (!link) {
    // Shown on the screen as a notice and written to the log.
    fuzz::Check(!error.empty() && fuzz::Showable(error), "a refused link says why in a line of text", "",
                error);
    return 0;
  }
  for (const char* address : {"", "https://example.invalid/play", "https://example.invalid/play?x=1"}) {
    const std::string written = board_link::Encode(address, *link);
    const auto again = board_link::Decode(written, error);
    if (!again) fuzz::Broken("the link reader refuses what the writer wrote", written, error);
    fuzz::Check(again->board == link->board && again->route == link->route, "a link read back is the same",
                text, written);
  }
  if (link->route) {
    // A route the reader took stays on the board: it plays, and the cascade ends.
    fuzz::Check(PlayRoute(GridOf(link->board), *link->route).has_value(), "a link's route plays on its board",
                text);
  }
  return 0;
}
