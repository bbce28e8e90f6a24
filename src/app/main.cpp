// The game's one program: the desktop game, or the headless runner with --headless.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/headless_runner.hpp"
#include "app/services_setup.hpp"
#include "app/solve_command.hpp"
#include "flow/back_key.hpp"
#include "platform/hosts/sdl/desktop_host.hpp"
#include "platform/hosts/sdl/offscreen.hpp"
#include "platform/hosts/sdl/sdl_renderer.hpp"
#include "platform/store/content_error.hpp"
#include "platform/store/data_dir.hpp"
#include "scenes/register_game.hpp"

int main(int argc, char** argv) {
  const double startedAt = eng::SecondsSinceProcessStart();
  (void)startedAt;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string program = argc > 0 ? argv[0] : "puzzle_battle";
  auto parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << program << ": " << parsed.error << "\n" << "Try '" << program << " --help'.\n";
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

  app::HostHooks hooks;
  std::unique_ptr<eng::SdlRenderer> offscreen;
  hooks.offscreen = [&](eng::Engine& e) -> eng::Renderer* {
    if (!offscreen) offscreen = eng::SdlRenderer::CreateOffscreen(e.screenWidth(), e.screenHeight());
    return offscreen.get();
  };
  hooks.savePng = [&](eng::Renderer&, const std::string& path) { return offscreen && offscreen->SavePng(path); };
  hooks.installServices = [](eng::Engine& e, const app::RunOptions& o) {
    app::InstallServices(e, o, [&e](const std::string& path) { return eng::DrawFrameToPng(e, path); });
  };

  if (opt.solve) return app::RunSolve(opt, std::cout, std::cerr, program);
  if (opt.headless) return app::RunHeadless(opt, hooks, std::cout, std::cerr);

  try {
    if (opt.dataDir.empty()) opt.dataDir = eng::DefaultDataDir().string();
    eng::EngineOptions eo;
    eo.seed = app::SeedFor(opt);
    eng::Engine engine(eo);
    engine.log().SetSink([](const eng::LogLine& l) {
      std::cerr << (l.level == eng::LogLevel::Error ? "error: " : "") << l.text << "\n";
    });
    std::string error;
    if (!app::PrepareEngine(engine, opt, hooks, error)) {
      std::cerr << program << ": " << error << "\n";
      return 2;
    }
    eng::DesktopOptions d;
    d.windowWidth = opt.windowWidth;
    d.windowHeight = opt.windowHeight;
    d.fullscreen = opt.fullscreen;
    d.mute = opt.mute;
    d.title = "パズルバトル";
    // Measurements stop the game after a number of frames (bench/measure_desktop.sh).
    if (const char* n = std::getenv("PB_MAX_FRAMES")) d.maxFrames = std::strtoull(n, nullptr, 10);
    eng::DesktopHost host(engine, d);
    // The back key on the title (the top screen) closes the game.
    BackKey::quitHandler = [&host] { host.RequestQuit(); };
    engine.scenes().LoadNow(opt.scene.empty() ? game::kFirstScene : opt.scene);
    const int rc = host.Run();
    BackKey::quitHandler = nullptr;  // it refers to the host, which goes now
    return rc;
  } catch (const eng::ContentError& e) {
    std::cerr << program << ": content error: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return 1;
  }
}
