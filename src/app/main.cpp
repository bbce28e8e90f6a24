// The game's one program: the desktop game, or the headless runner with --headless.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/headless_runner.hpp"
#include "app/services_setup.hpp"
#include "app/solve_command.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/hosts/common/quit_signals.hpp"
#include "platform/hosts/sdl/desktop_host.hpp"
#include "platform/hosts/sdl/desktop_link_opener.hpp"
#include "platform/hosts/sdl/japanese_font.hpp"
#include "platform/hosts/sdl/offscreen.hpp"
#include "platform/hosts/sdl/sdl_renderer.hpp"
#include "platform/store/content_dir.hpp"
#include "platform/store/content_error.hpp"
#include "platform/store/data_dir.hpp"
#include "scenes/launch_options.hpp"
#include "scenes/register_game.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string program = argc > 0 ? argv[0] : "puzzle_battle";
  auto parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    // One line, as tools that run the game read it.
    std::cerr << program << ": " << parsed.error << "\n";
    return 2;
  }
  app::RunOptions& opt = parsed.options;
  if (opt.help) {
    std::cout << app::UsageText(program);
    return 0;
  }
  if (opt.version) {
    std::cout << "puzzle_battle " << PB_VERSION << "\n";
    return 0;
  }
  // The route solver needs nothing but the board it is given.
  if (opt.solve) return app::RunSolve(opt, std::cout, std::cerr, program);

  // The content lies beside the program or in the installed data folder; say where we looked.
  const eng::ContentSearch content = eng::FindContentDir();
  if (content.found.empty()) {
    std::cerr << program << ": cannot find the game's content (looked in";
    for (std::size_t i = 0; i < content.tried.size(); ++i) std::cerr << (i ? ", " : " ") << content.tried[i].string();
    std::cerr << ")\n";
    return 1;
  }

  app::HostHooks hooks;
  std::unique_ptr<eng::SdlRenderer> offscreen;
  hooks.offscreen = [&](eng::Engine& e) -> eng::Renderer* {
    if (!offscreen) {
      try {
        offscreen = eng::SdlRenderer::CreateOffscreen(e.screenWidth(), e.screenHeight());
      } catch (const std::exception& ex) {  // SDL could not be opened: the screenshot is not written
        std::cerr << program << ": " << ex.what() << "\n";
      }
    }
    return offscreen.get();
  };
  hooks.savePng = [&](eng::Renderer&, const std::string& path) { return offscreen && offscreen->SavePng(path); };
  hooks.installServices = [](eng::Engine& e, const app::RunOptions& o) {
    // The desktop's clipboard once its window is up; a headless run keeps copies to itself.
    std::function<bool(const std::string&)> copy;
    if (!o.headless) copy = eng::SetClipboardText;
    app::InstallServices(
        e, o, [&e](const std::string& path) { return eng::DrawFrameToPng(e, path); }, std::move(copy));
    // A player's links open in the desktop's browser; a headless run only records them.
    if (!o.headless) e.SetLinks(std::make_unique<eng::DesktopLinkOpener>(e.log()));
  };

  // Ctrl-C and SIGTERM end the game between frames, saving what was written, then end the process
  // by that signal.
  eng::QuitSignals quitSignals;
  if (opt.headless) {
    const int rc = app::RunHeadless(opt, hooks, std::cout, std::cerr);
    quitSignals.RaiseAgain();
    return rc;
  }
  eng::TuneProcessMemory();

  int rc = 0;
  try {
    if (opt.dataDir.empty()) opt.dataDir = eng::DefaultDataDir().string();
    eng::DesktopOptions d;
    d.windowWidth = opt.windowWidth;
    d.windowHeight = opt.windowHeight;
    d.fullscreen = opt.fullscreen;
    d.mute = opt.mute;
    d.title = "パズルバトル";
    eng::EngineOptions eo;
    eo.seed = app::SeedFor(opt);
    eo.contentDir = content.found;
    // The game is laid out for the window's shape when it opens; a later resize scales that screen.
    const eng::LogicalScreen screen = eng::DesktopHost::ScreenFor(d);
    eo.screenWidth = screen.width;
    eo.screenHeight = screen.height;
    eng::Engine engine(eo);
    engine.log().SetSink([](const eng::LogLine& l) {
      std::cerr << (l.level == eng::LogLevel::Error ? "error: " : "") << l.text << "\n";
    });
    game::SetHintWork(engine, HintWork::Thread);
    std::string error, first;
    if (!app::PrepareEngine(engine, opt, hooks, error, &first)) {
      std::cerr << program << ": " << error << "\n";
      return 2;
    }
    // The first scene's pictures are made on worker threads, and the font is looked up, while the
    // window and its renderer open.
    engine.scenes().PrepareAhead(first);
    eng::FindJapaneseFontAhead();
    // Measurements stop the game after a number of frames (bench/measure_desktop.sh).
    if (const char* n = std::getenv("PB_MAX_FRAMES")) d.maxFrames = std::strtoull(n, nullptr, 10);
    eng::DesktopHost host(engine, d);
    // The back key on the title (the top screen) closes the game.
    engine.quitHandler = [&host] { host.RequestQuit(); };
    engine.scenes().LoadNow(first);
    rc = host.Run();
    engine.quitHandler = nullptr;  // it refers to the host, which goes now
  } catch (const eng::ContentError& e) {
    std::cerr << program << ": content error: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return 1;
  }
  quitSignals.RaiseAgain();
  return rc;
}
