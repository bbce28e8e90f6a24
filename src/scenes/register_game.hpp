#pragma once
// The game's one entry point into the engine: its pictures, sounds and scenes.
#include "names/scene_names.hpp"
#include "platform/engine/engine_fwd.hpp"

namespace game {

// Registers the art and every scene of the game, and gives the engine the game's words (as
// GiveEngineWords). Safe to call once per engine.
void RegisterGame(eng::Engine& engine);
// The game's words for what the engine itself shows: the notices of a save that cannot be kept
// (given before the stores, so that the notice of a store that fails at once comes first) and the
// panel over a phone held sideways.
void GiveEngineWords(eng::Engine& engine);

// The scene a run starts in.
inline constexpr const char* kFirstScene = scene_names::kAwake;

}  // namespace game
