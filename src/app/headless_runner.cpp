#include "app/headless_runner.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/command_line.hpp"
#include "app/input_script.hpp"
#include "app/snapshot.hpp"
#include "flow/player_settings.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/hosts/common/quit_signals.hpp"
#include "platform/store/content_error.hpp"
#include "platform/store/progress_store.hpp"
#include "scenes/launch_options.hpp"
#include "scenes/register_game.hpp"

namespace app {

bool PrepareEngine(eng::Engine& engine, const RunOptions& opt, const HostHooks& hooks, std::string& error) {
  if (!opt.dataDir.empty()) {
    engine.SetProgressStore(std::make_unique<eng::ProgressStore>(engine.log(), opt.dataDir));
  }
  if (!opt.board.empty() && !game::SetFirstBoard(engine, opt.board, error)) {
    error = "--board: " + error;
    return false;
  }
  if (opt.quest) game::SetChosenQuest(*opt.quest);
  engine.muted = opt.mute;
  if (hooks.installServices) hooks.installServices(engine, opt);
  // The player's volumes and vibration, as the settings store has them.
  game::ApplySettings(engine, game::LoadSettings(engine));
  game::RegisterGame(engine);
  // Every usage error comes before the first write: a refused run leaves the save as it was.
  if (!opt.scene.empty() && !engine.scenes().Has(opt.scene)) {
    error = "--scene: no scene named '" + opt.scene + "'";
    return false;
  }
  if (!opt.progress.empty()) {
    for (const auto& [k, v] : opt.progress) engine.progress().SetInt(k, v);
    if (!engine.progress().Flush()) {
      error = "could not save the --progress values (see the log)";
      return false;
    }
  }
  return true;
}

int RunHeadless(const RunOptions& opt, const HostHooks& hooks, std::ostream& out, std::ostream& err) {
  eng::EngineOptions eo;
  eo.screenWidth = opt.screenWidth;
  eo.screenHeight = opt.screenHeight;
  eo.seed = SeedFor(opt);
  eng::Engine engine(eo);
  engine.log().SetSink([&](const eng::LogLine& l) {
    if (l.level == eng::LogLevel::Error) err << "error: " << l.text << "\n";
  });

  std::vector<InputEvent> events;
  if (!opt.inputFile.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(opt.inputFile, ec)) {
      err << "error: --input: '" << opt.inputFile << "' is a folder, not a script\n";
      return 2;
    }
    std::ifstream f(opt.inputFile);
    std::stringstream ss;
    if (f) ss << f.rdbuf();
    if (!f || f.bad()) {
      err << "error: cannot read input file '" << opt.inputFile << "'\n";
      return 2;
    }
    std::string perr;
    if (!ParseInputScript(ss.str(), events, perr)) {
      err << "error: " << opt.inputFile << ": " << perr << "\n";
      return 2;
    }
  }
  if ((!hooks.offscreen || !hooks.savePng) && !opt.screenshotAt.empty()) {
    err << "error: this build cannot draw screenshots\n";
    return 2;
  }
  // Without --frames the run lasts until everything asked for has happened.
  std::uint64_t frames = 1;
  if (opt.frames) {
    frames = *opt.frames;
  } else {
    for (auto f : opt.snapshotAt) frames = std::max(frames, f);
    for (auto& s : opt.screenshotAt) frames = std::max(frames, s.frame);
    frames = std::max(frames, LastInputFrame(events));
  }
  if (std::string perr; !CheckInputEvents(events, frames, opt.screenWidth, opt.screenHeight, perr)) {
    err << "error: " << opt.inputFile << ": " << perr << "\n";
    return 2;
  }

  try {
    std::string error;
    if (!PrepareEngine(engine, opt, hooks, error)) {
      err << "error: " << error << "\n";
      return 2;
    }
    const std::string first = opt.scene.empty() ? game::kFirstScene : opt.scene;
    if (!engine.scenes().Has(first)) {
      err << "error: --scene: no scene named '" << first << "'\n";
      return 2;
    }
    engine.scenes().LoadNow(first);

    InputPlayer player(std::move(events));
    for (std::uint64_t f = 1; f <= frames && !eng::QuitSignals::Requested(); ++f) {
      const eng::InputState in = player.ForFrame(f, engine);
      if (!player.error().empty()) {
        err << "error: " << opt.inputFile << ": " << player.error() << "\n";
        return 2;
      }
      // A frame that is to be saved is drawn in its own drawing step, as a window would show it.
      const bool shoot = std::any_of(opt.screenshotAt.begin(), opt.screenshotAt.end(),
                                     [&](const ScreenshotAt& s) { return s.frame == f; });
      eng::Renderer* r = shoot ? hooks.offscreen(engine) : nullptr;
      engine.RunFrame(opt.frameSeconds, in, r);
      for (auto& s : opt.screenshotAt)
        if (s.frame == f && (!r || !hooks.savePng(*r, s.file))) {
          err << "error: could not write screenshot '" << s.file << "'\n";
          return 1;
        }
      for (auto s : opt.snapshotAt)
        if (s == f) out << Snapshot(engine).dump() << "\n" << std::flush;  // read as it comes by tools
    }
    out.flush();
    // The run ends as a quit of the game does: what was written without a flush is saved.
    engine.progress().Flush();
  } catch (const eng::ContentError& e) {
    err << "error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
