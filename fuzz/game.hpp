#pragma once
// The game itself, for the targets whose reader needs it (records name its pictures and sounds, a
// script's clicks find its buttons): one engine with the game registered, made on first use and kept.
#include <memory>

#include "platform/engine/engine.hpp"
#include "scenes/register_game.hpp"

namespace fuzz {

inline eng::Engine& Game() {
  static const std::unique_ptr<eng::Engine> engine = [] {
    eng::EngineOptions eo;
    eo.contentDir = PB_CONTENT_DIR;
    auto e = std::make_unique<eng::Engine>(eo);
    game::RegisterGame(*e);
    return e;
  }();
  return *engine;
}

}  // namespace fuzz
