#include "app/headless_runner.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/command_line.hpp"
#include "app/input_script.hpp"
#include "app/snapshot.hpp"
#include "art/register_art.hpp"
#include "battle/battle_context.hpp"
#include "battle/battle_record.hpp"
#include "battle/battle_recorder.hpp"
#include "battle/board_preset.hpp"
#include "battle/route_demo.hpp"
#include "battle/route_hint.hpp"
#include "flow/board_link.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/engine_probe.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/hosts/common/quit_signals.hpp"
#include "platform/services/notices.hpp"
#include "platform/services/settings.hpp"
#include "platform/store/content_error.hpp"
#include "platform/store/progress_store.hpp"
#include "scenes/launch_options.hpp"
#include "scenes/register_game.hpp"

namespace app {

// An explicit link wins over a route. With board "b1" and route "r1" the result is
// "board=b1&route=r1", so both forms go through the same decoding. An empty result means that no
// link was asked for.
std::string LinkOf(const RunOptions& opt) {
  if (!opt.link.empty()) return opt.link;
  if (!opt.route.empty()) return "board=" + opt.board + "&route=" + opt.route;
  return {};
}

std::string ArtCacheKey() { return std::string(PB_VERSION) + " art " + std::to_string(art::kRecipeVersion); }

bool PrepareEngine(eng::Engine& engine, const RunOptions& opt, const HostHooks& hooks, std::string& error,
                   std::string* startScene) {
  game::GiveEngineWords(engine);
  if (!opt.dataDir.empty()) {
    auto store = std::make_unique<eng::ProgressStore>(engine.log(), opt.dataDir);
    // A second copy on the folder keeps nothing there: neither saves nor battles.
    const bool keeps = !store->heldByAnotherCopy();
    engine.SetProgressStore(std::move(store));
    if (keeps) engine.SetDataFolder(opt.dataDir, eng::RealFileIO());
    // The pictures and sounds made by code, kept for the next start (a run without a data folder
    // makes them all, so that tests repeat exactly). Each write has a temporary file of its own, so a
    // second copy may keep them too.
    engine.assets().UseCache(std::make_shared<eng::AssetCache>(std::filesystem::path(opt.dataDir) / "cache",
                                                               ArtCacheKey(), eng::RealFileIO()));
    // The player's settings beside the saved progress, in the same format, in a folder of their
    // own: the progress file holds the game's values only. Applied as soon as they are read.
    // Whoever saves the data folder's progress saves its settings too: one lock for both.
    engine.settings().UseStore(std::make_unique<eng::ProgressStore>(
        engine.log(), std::filesystem::path(opt.dataDir) / "settings", eng::RealFileIO(), opt.dataDir));
  }
  const std::string link = LinkOf(opt);
  if (link.empty() && !opt.board.empty() && !game::SetFirstBoard(engine, opt.board, error)) {
    error = OneLine("--board: " + error);
    return false;
  }
  if (opt.quest) game::SetChosenQuest(engine, *opt.quest);
  if (opt.practice) game::SetPracticeBattle(engine);
  std::string first = opt.scene.empty() ? game::kFirstScene : opt.scene;
  if (!link.empty()) {
    // A shared board opens the battle on it; a malformed one opens nothing and says why.
    std::string why;
    if (const auto decoded = board_link::Decode(link, why)) {
      first = game::OpenBoardLink(engine, *decoded);
    } else {
      engine.notices().Show(why);
      engine.log().Error("link: " + why);
    }
  }
  if (startScene) *startScene = first;
  engine.muted = opt.mute;
  if (hooks.installServices) hooks.installServices(engine, opt);
  game::RegisterGame(engine);
  // Every usage error comes before the first write: a refused run leaves the save as it was.
  if (!opt.scene.empty() && !engine.scenes().Has(opt.scene)) {
    error = OneLine("--scene: no scene named '" + opt.scene + "'");
    return false;
  }
  if (!opt.progress.empty()) {
    for (const auto& [k, v] : opt.progress) engine.progress().SetInt(k, v);
    if (!engine.progress().Flush()) {
      error = "could not save the --progress values (see the log)";
      return false;
    }
  }
  // Kept in memory unless the run has a data folder, as the progress is.
  if (!opt.settings.empty()) {
    for (const auto& [k, v] : opt.settings) engine.settings().SetInt(k, v);
    if (!engine.settings().Flush()) {
      error = "could not save the --settings values (see the log)";
      return false;
    }
  }
  return true;
}

namespace {

bool ReadText(const std::string& file, std::string& text) {
  std::error_code ec;
  // On some systems a folder can be opened as a file and only fails on reading, so it is ruled out
  // first.
  if (std::filesystem::is_directory(file, ec)) return false;
  std::ifstream f(file, std::ios::binary);
  std::stringstream ss;
  // An empty file sets the fail bit on ss, not on f, so it counts as read and gives an empty text.
  // ReadRecord then decides what to make of it.
  if (f) ss << f.rdbuf();
  if (!f || f.bad()) return false;
  text = ss.str();
  return true;
}

// The battle starts from what the record holds: saved values, settings, quest, first fill, the route
// shown, and last of all the random source's state.
bool StartReplay(eng::Engine& engine, const BattleRecord& r, std::string& error) {
  if (!engine.scenes().Has(r.scene)) {
    error = "no scene named '" + r.scene + "'";
    return false;
  }
  for (const auto& [k, v] : r.progress) engine.progress().SetInt(k, v);
  for (const auto& [k, v] : r.settings) engine.settings().SetInt(k, v);
  game::SetChosenQuest(engine, r.quest);
  if (r.firstFill)
    engine.Context<BoardPreset>().Set(*r.firstFill);
  else
    engine.Context<BoardPreset>().Clear();
  BattleContext& context = engine.Context<BattleContext>();
  context.pendingDemo.reset();
  context.practiceNext = r.practice;
  if (!r.demoRoute.empty()) {
    DragRoute route;
    if (!board_link::DecodeRoute(r.demoRoute, route, error)) {
      error = "demo: " + error;
      return false;
    }
    context.pendingDemo = route;
  }
  context.lastBattle.reset();  // the replay's own comes when its battle ends
  engine.random().SetState(r.random);
  engine.scenes().LoadNow(r.scene);
  return true;
}

// The moves the replay made, as the battle's recorder saw them: the battle's scene may still be up.
std::vector<RecordedMove> MovesPlayed(eng::Engine& engine) {
  // A recorder in the active scene comes first, because lastBattle is filled only when a battle
  // ends. If neither is there the list is empty, and a record that has moves is then reported as
  // differing from move 1.
  if (eng::Scene* scene = engine.activeScene())
    for (eng::SceneObject* o : scene->AllObjects())
      if (auto* recorder = o->GetComponent<BattleRecorder>()) return recorder->record().moves;
  const auto* context = engine.FindContext<BattleContext>();
  return context && context->lastBattle ? context->lastBattle->moves : std::vector<RecordedMove>{};
}

// Whom a replay that went otherwise blames: the build only when it is another one.
std::string WhyOtherwise(const BattleRecord& r) {
  if (r.build.empty())
    return "the file does not say which build recorded it; one that plays differently, or something "
           "over the battle that a file of format " +
           std::to_string(r.formatVersion) + " does not hold";
  if (r.build != PB_VERSION)
    return "the file was recorded by build " + r.build +
           ", which plays differently from this one, " PB_VERSION;
  return "the file was recorded by this build, " PB_VERSION
         ", yet something that decided the battle is not in it: please report this";
}

// The kept battle of --replay, read and checked against what else the run asks for (false: why,
// on err).
bool ReadReplay(const RunOptions& opt, std::optional<BattleRecord>& replay, std::ostream& err) {
  std::string text, why;
  if (!ReadText(opt.replay, text)) {
    err << "error: --replay: cannot read '" << opt.replay << "'\n";
    return false;
  }
  replay = ReadRecord(text, why);
  if (!replay) {
    err << "error: --replay: " << opt.replay << ": " << why << "\n";
    return false;
  }
  for (auto f : opt.snapshotAt)
    if (f > replay->frames) {
      err << "error: --snapshot-at " << f << " is beyond the replay's last frame (" << replay->frames
          << ")\n";
      return false;
    }
  for (const auto& s : opt.screenshotAt)
    if (s.frame > replay->frames) {
      err << "error: --screenshot-at " << s.frame << " is beyond the replay's last frame (" << replay->frames
          << ")\n";
      return false;
    }
  return true;
}

// The script of --input (false: why, on err).
bool ReadInputFile(const std::string& file, std::vector<InputEvent>& events, std::ostream& err) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    err << "error: --input: '" << file << "' is a folder, not a script\n";
    return false;
  }
  std::ifstream f(file);
  std::stringstream ss;
  if (f) ss << f.rdbuf();
  if (!f || f.bad()) {
    err << "error: cannot read input file '" << file << "'\n";
    return false;
  }
  std::string perr;
  if (!ParseInputScript(ss.str(), events, perr)) {
    err << "error: " << file << ": " << perr << "\n";
    return false;
  }
  return true;
}

// How many frames the run lasts: the replay's, --frames, or until everything asked for has happened.
std::uint64_t FramesToRun(const RunOptions& opt, const std::optional<BattleRecord>& replay,
                          const std::vector<InputEvent>& events) {
  if (replay) return replay->frames;
  if (opt.frames) return *opt.frames;
  std::uint64_t frames = 1;
  for (auto f : opt.snapshotAt) frames = std::max(frames, f);
  for (auto& s : opt.screenshotAt) frames = std::max(frames, s.frame);
  return std::max(frames, LastInputFrame(events));
}

// The game made ready and its first scene loaded: the replay's battle, or the scene asked for.
bool StartRun(eng::Engine& engine, const RunOptions& opt, const HostHooks& hooks,
              const std::optional<BattleRecord>& replay, std::ostream& err) {
  std::string error, first;
  if (!PrepareEngine(engine, opt, hooks, error, &first)) {
    err << "error: " << error << "\n";
    return false;
  }
  if (replay) {
    if (!StartReplay(engine, *replay, error)) {
      err << "error: --replay: " << opt.replay << ": " << error << "\n";
      return false;
    }
    return true;
  }
  if (!engine.scenes().Has(first)) {
    err << "error: --scene: no scene named '" << first << "'\n";
    return false;
  }
  engine.scenes().LoadNow(first);
  return true;
}

// Runs the frames, printing the snapshots and writing the screenshots asked for. The exit status:
// 0 when every frame ran.
int RunFrames(eng::Engine& engine, const RunOptions& opt, const HostHooks& hooks,
              const std::optional<BattleRecord>& replay, std::vector<InputEvent> events, std::uint64_t frames,
              std::ostream& out, std::ostream& err) {
  InputPlayer player(std::move(events));
  std::uint64_t f = 1;
  // What covered the battle's input comes from the file: the overlays of this run are not those
  // that were up when it was recorded (the banner of the menus before it, an ad).
  if (replay) engine.coverInput = [&](bool) { return replay->CoveredOf(f); };
  struct ForgetCover {  // the frame counter it reads goes with this call
    eng::Engine& engine;
    ~ForgetCover() { engine.coverInput = nullptr; }
  } forget{engine};
  for (; f <= frames && !eng::QuitSignals::Requested(); ++f) {
    const eng::InputState in = replay ? replay->InputOf(f) : player.ForFrame(f, engine);
    if (!player.error().empty()) {
      err << "error: " << opt.inputFile << ": " << player.error() << "\n";
      return 2;
    }
    // A frame that is to be saved is drawn in its own drawing step, as a window would show it.
    const bool shoot = std::any_of(opt.screenshotAt.begin(), opt.screenshotAt.end(),
                                   [&](const ScreenshotAt& s) { return s.frame == f; });
    eng::Renderer* r = shoot ? hooks.offscreen(engine) : nullptr;
    engine.RunFrame(replay ? replay->DurationOf(f) : opt.frameSeconds, in, r);
    for (auto& s : opt.screenshotAt)
      if (s.frame == f && (!r || !hooks.savePng(*r, s.file))) {
        err << "error: could not write screenshot '" << s.file << "'\n";
        return 1;
      }
    for (auto s : opt.snapshotAt)
      if (s == f) out << Snapshot(engine).dump() << "\n" << std::flush;  // read as it comes by tools
  }
  out.flush();
  return 0;
}

// A build that plays the battle otherwise than the one that recorded it says so (false: on err).
bool ReplayWentAlike(eng::Engine& engine, const RunOptions& opt, const BattleRecord& replay,
                     std::ostream& err) {
  const std::vector<RecordedMove> played = MovesPlayed(engine);
  std::size_t same = 0;
  while (same < played.size() && same < replay.moves.size() && played[same] == replay.moves[same]) ++same;
  if (same == std::max(played.size(), replay.moves.size())) return true;
  err << "error: --replay: " << opt.replay << ": the battle went otherwise from move " << same + 1 << " on ("
      << WhyOtherwise(replay) << ")\n";
  return false;
}

}  // namespace

int RunHeadless(const RunOptions& opt, const HostHooks& hooks, std::ostream& out, std::ostream& err) {
  std::optional<BattleRecord> replay;
  if (!opt.replay.empty() && !ReadReplay(opt, replay, err)) return 2;
  eng::EngineOptions eo;
  eo.screenWidth = replay ? replay->screenWidth : opt.screenWidth;
  eo.screenHeight = replay ? replay->screenHeight : opt.screenHeight;
  if (replay) eo.safeInsets = {replay->insetTop, replay->insetBottom};
  eo.seed = SeedFor(opt);
  eng::Engine engine(eo);
  engine.AttachProbe(std::make_unique<eng::EngineProbe>());  // the snapshots' sounds
  engine.log().SetSink([&](const eng::LogLine& l) {
    if (l.level == eng::LogLevel::Error) err << "error: " << l.text << "\n";
  });

  std::vector<InputEvent> events;
  if (!opt.inputFile.empty() && !ReadInputFile(opt.inputFile, events, err)) return 2;
  if ((!hooks.offscreen || !hooks.savePng) && !opt.screenshotAt.empty()) {
    err << "error: this build cannot draw screenshots\n";
    return 2;
  }
  const std::uint64_t frames = FramesToRun(opt, replay, events);
  if (std::string perr; !CheckInputEvents(events, frames, opt.screenWidth, opt.screenHeight, perr)) {
    err << "error: " << opt.inputFile << ": " << perr << "\n";
    return 2;
  }

  try {
    if (!StartRun(engine, opt, hooks, replay, err)) return 2;
    if (const int status = RunFrames(engine, opt, hooks, replay, std::move(events), frames, out, err))
      return status;
    if (replay && !ReplayWentAlike(engine, opt, *replay, err)) return 1;
    // The run ends as a quit of the game does: what was written without a flush is saved.
    engine.progress().Flush();
  } catch (const eng::ContentError& e) {
    err << "error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace app
