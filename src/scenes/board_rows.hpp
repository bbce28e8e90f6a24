#pragma once
// The grid of the scene's board (the battle's or the title's) as text, for snapshots and bug
// reports: five strings of six letters, top row first; '.' for an empty cell, lower case for a
// piece taken into a match group. Empty when the scene has no board.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/core_fwd.hpp"

namespace game {

std::optional<std::vector<std::string>> BoardRows(eng::Scene& scene);

}  // namespace game
