// The heap over many battles in one run, as a player who keeps playing sees it: title, quest list,
// the first quest's loading screen, a battle played by a bot, the result screen, back to the quest
// list, again and again. After each battle (back on the quest list, a few frames in) it prints the
// bytes the allocator holds in use, and at the end the spread from the 10th battle on.
//
//   cmake --preset release && cmake --build --preset release -j --target memory_bench
//   ./build/release/memory_bench [BATTLES] [--quiet] [--probe]
//
// The game runs as the desktop and the page run it: without the probe that tests and the runner
// attach (it keeps every sound played). --probe keeps it attached and prints its counts.
// PB_BENCH_LEAK_HOST=1 leaves the engine alive at exit, so that a heap profiler's "leaked" list
// is what the game held after its last battle.
//
// Exit status 0 always: this is a measurement, not a test.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_runner.hpp"
#include "app/run_options.hpp"
#include "app/services_setup.hpp"
#include "battle/game_manager.hpp"
#include "platform/core/random.hpp"
#include "platform/hosts/test/test_host.hpp"

namespace {

std::size_t HeapInUse() {
  malloc_trim(0);
  const struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

float CellX(int x) { return static_cast<float>(x * 180 + 90); }
float CellY(int y) { return static_cast<float>((y + 1.5) * 180 + 90); }

struct Player {
  eng::TestHost& host;
  eng::Random bot;

  bool StepUntilScene(const char* name, int maxFrames) {
    return host.StepUntil([&] { return host.SceneName() == name; }, maxFrames);
  }
  // Clicks a button of the current screen (once it is there) and waits for the screen it leads to.
  bool Go(const char* button, const char* scene, int maxFrames = 600) {
    if (!host.StepUntil([&] { return host.Find(button) != nullptr; }, 120)) return false;
    for (int tries = 0; tries < 40 && host.SceneName() != scene; ++tries) {
      host.Click(button);
      if (StepUntilScene(scene, 30)) return true;  // an interstitial may come between: wait it out
      StepUntilScene(scene, maxFrames / 20);
    }
    return host.SceneName() == scene;
  }
  // The same snake-path bot as the battle benchmark: drags the piece under it a few cells.
  void PlayBattle() {
    auto* gm = host.FindComponent<GameManager>();
    int guard = 0;
    while (host.SceneName() == "PlayScene" && ++guard < 200000) {
      if (gm && gm->currentState == GameState::Idle) {
        int x = bot.Range(0, 6), y = bot.Range(0, 5);
        host.Press({CellX(x), CellY(y)});
        host.Step();
        for (int k = 0; k < 8; ++k) {
          if (bot.Range(0, 2) == 0)
            x = x == 0 ? 1 : x == 5 ? 4 : x + (bot.Range(0, 2) ? 1 : -1);
          else
            y = y == 0 ? 1 : y == 4 ? 3 : y + (bot.Range(0, 2) ? 1 : -1);
          host.Move({CellX(x), CellY(y)});
          host.Step();
        }
        host.Release({CellX(x), CellY(y)});
      }
      host.Step();
      gm = host.FindComponent<GameManager>();
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  int battles = 200;
  bool quiet = false, probe = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--quiet")
      quiet = true;
    else if (a == "--probe")
      probe = true;
    else
      battles = std::max(1, std::atoi(argv[i]));
  }
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("pb-memory-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);

  app::RunOptions opt;
  opt.headless = true;
  opt.dataDir = data.string();
  opt.seed = 5;
  opt.seedGiven = true;
  eng::EngineOptions eo;
  eo.seed = opt.seed;
  auto host = std::make_unique<eng::TestHost>(eo);
  if (!probe) host->engine().AttachProbe(nullptr);
  app::HostHooks hooks;
  hooks.installServices = [](eng::Engine& e, const app::RunOptions& o) { app::InstallServices(e, o, {}); };
  std::string error, start;
  if (!app::PrepareEngine(host->engine(), opt, hooks, error, &start)) {
    std::fprintf(stderr, "memory_bench: %s\n", error.c_str());
    return 1;
  }
  host->Load(start.empty() ? "AwakeScene" : start);
  Player p{*host, eng::Random(7919)};
  if (!p.StepUntilScene("TitleScene", 600)) {
    std::fprintf(stderr, "memory_bench: the title never came (on %s)\n", host->SceneName().c_str());
    return 1;
  }
  host->Step(30);
  if (!p.Go("QuestButton", "QuestScene")) return 1;

  std::vector<std::size_t> heap;
  int wins = 0;
  for (int n = 1; n <= battles; ++n) {
    host->Step(10);
    if (!p.Go("QuestButton", "LoadScene") || !p.StepUntilScene("PlayScene", 1200)) {
      std::fprintf(stderr, "memory_bench: battle %d did not start (on %s)\n", n, host->SceneName().c_str());
      break;
    }
    const auto f0 = host->engine().time().frameCount();
    p.PlayBattle();
    const auto frames = static_cast<unsigned long long>(host->engine().time().frameCount() - f0);
    const bool won = host->SceneName() == "ClearScene";
    wins += won ? 1 : 0;
    host->Step(240);  // the result screen's bars and level-ups run their course
    if (!p.Go("ToQuestButton", "QuestScene")) {
      std::fprintf(stderr, "memory_bench: no way back from %s after battle %d\n", host->SceneName().c_str(), n);
      break;
    }
    host->Step(30);
    heap.push_back(HeapInUse());
    if (quiet) continue;
    std::printf("battle %3d %s in %5llu frames, heap %zu bytes", n, won ? "won " : "lost", frames, heap.back());
    if (eng::EngineProbe* pr = host->engine().probe())
      std::printf(" (probe: %zu sounds, %zu heard, %zu interface sounds, %zu vibrations)", pr->soundsPlayed().size(),
                  pr->heard().size(), pr->uiSoundsPlayed().size(), pr->vibrations().size());
    std::printf("\n");
  }
  std::filesystem::remove_all(data);
  if (std::getenv("PB_BENCH_LEAK_HOST")) (void)host.release();
  if (heap.size() < 11) return 0;
  const auto [lo, hi] = std::minmax_element(heap.begin() + 9, heap.end());
  std::printf("battles %zu, won %d; heap after battle 10: %zu; from the 10th on: min %zu max %zu spread %zu bytes; "
              "last minus 10th: %lld bytes\n",
              heap.size(), wins, heap[9], *lo, *hi, *hi - *lo,
              static_cast<long long>(heap.back()) - static_cast<long long>(heap[9]));
  return 0;
}
