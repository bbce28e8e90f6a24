#pragma once
// The headless runner: runs the game without a window for automated play, replays and bug
// reports, printing snapshots as JSON lines and writing screenshots as PNG.
#include <functional>
#include <iosfwd>
#include <string>

#include "app/run_options.hpp"
#include "platform/draw/draw_fwd.hpp"
#include "platform/engine/engine_fwd.hpp"

namespace app {

struct HostHooks {
  // An off-screen renderer for frames that are to be saved (null: screenshots unsupported), and
  // the writer of the picture it drew last.
  std::function<eng::Renderer*(eng::Engine&)> offscreen;
  std::function<bool(eng::Renderer&, const std::string& path)> savePng;
  // Installs the simulated ad, share and link services for the --ads mode.
  std::function<void(eng::Engine&, const RunOptions&)> installServices;
};

// Prepares an engine as every host does: progress store, data folder, saved values, launch settings,
// a board link, the game. Returns false with a message for bad settings. startScene, when given,
// is set to the scene to start with (a board link opens the battle; a malformed one opens nothing
// and is told on screen and in the log).
bool PrepareEngine(eng::Engine& engine, const RunOptions& opt, const HostHooks& hooks, std::string& error,
                   std::string* startScene = nullptr);

// The link that the options give (--link, or --board with --route); empty for none.
std::string LinkOf(const RunOptions& opt);
// The key of the pictures kept in a data folder's cache: the build's version and the art's recipe.
std::string ArtCacheKey();

// Exit status: 0 done, 1 content or run fault, 2 bad usage.
int RunHeadless(const RunOptions& opt, const HostHooks& hooks, std::ostream& out, std::ostream& err);

}  // namespace app
