#pragma once
// The link that a share after a battle carries: the battle's best move on the board it was made on.
// The best move is the recorded move whose cascade (without new pieces) removes the most groups, the
// earlier of two as good. A drag that skipped over cells (a fast finger) cannot be written as moves
// to neighbours: the link then carries the route solver's drag on that board.
#include <string>
#include <string_view>

#include "battle/battle_record.hpp"
#include "flow/board_link.hpp"
#include "flow/link_settings.hpp"
#include "platform/engine/engine_fwd.hpp"

namespace battle_share_link {

// None when the battle has no move.
std::optional<BoardLink> BestMove(const BattleRecord& battle);
// The link under address, or "" when the battle has no move.
std::string Of(const BattleRecord& battle, std::string_view address = links::kBoardLinkAddress);
// The link of the newest battle of this engine's run ("" before the first).
std::string OfLastBattle(eng::Engine& engine);

}  // namespace battle_share_link
