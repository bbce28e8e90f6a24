#include "scenes/register_game.hpp"

#include "platform/core/engine.hpp"

namespace game {

void RegisterGame(eng::Engine& engine) { (void)engine; }

}  // namespace game
