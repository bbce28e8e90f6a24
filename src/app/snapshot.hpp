#pragma once
// One line of JSON that tells what a player would see after a frame (the headless runner's
// --snapshot-at): objects with positions, texts, sliders, colours; the board; saved progress; the
// log lines and sounds since the previous snapshot; what the services show over the scene (banner,
// ads, share sheet, notices; rectangles in screen pixels, origin bottom-left); the links opened and
// the shares handed over since the previous snapshot.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/engine_fwd.hpp"

namespace app {

nlohmann::json Snapshot(eng::Engine& engine);

}  // namespace app
