// The battle's cost per frame and at full speed, headless and without drawing, plus the cost of
// drawing one battle frame off-screen against the floor of an empty frame.
//
//   cmake --preset release && cmake --build --preset release -j --target battle_bench
//   ./build/release/battle_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/board.hpp"
#include "battle/game_manager.hpp"
#include "battle/hp_bar_manager.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "scenes/launch_options.hpp"
#include "scenes/register_game.hpp"
#ifdef PB_HAVE_SDL
#include <SDL.h>

#include "platform/hosts/sdl/sdl_handles.hpp"
#include "platform/hosts/sdl/sdl_renderer.hpp"
#endif

namespace {

constexpr const char* kQuietBoard = "RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY";
// Every row holds two lines: ten groups at the first check, and refills that often match again.
constexpr const char* kCascadeBoard = "RRRGGG/BBBYYY/KKKMMM/RRRGGG/BBBYYY";

float CellX(int x) { return static_cast<float>(x * 180 + 90); }
float CellY(int y) { return static_cast<float>((y + 1.5) * 180 + 90); }

struct Battle {
  std::unique_ptr<eng::TestHost> host;
  GameManager* gm = nullptr;

  explicit Battle(const char* board, std::uint64_t seed = 1) {
    eng::EngineOptions opt;
    opt.seed = seed;
    host = std::make_unique<eng::TestHost>(opt);
    game::RegisterGame(host->engine());
    std::string error;
    game::SetFirstBoard(host->engine(), board, error);
    game::SetChosenQuest(host->engine(), 1);
    host->Load("PlayScene");
    gm = host->FindComponent<GameManager>();
    host->StepUntil([&] { return gm->currentState == GameState::Idle; }, 1000);
  }
  // Takes a host whose battle scene is loaded already.
  explicit Battle(std::unique_ptr<eng::TestHost> h) : host(std::move(h)) {
    gm = host->FindComponent<GameManager>();
  }
  bool InCascade() const {
    const GameState s = gm->currentState;
    return s == GameState::MatchCheck || s == GameState::DeletePiece || s == GameState::FillPiece ||
           s == GameState::Wait;
  }
};

void BM_IdleFrame(benchmark::State& state) {
  Battle b(kQuietBoard);
  for (auto _ : state) b.host->Step();
}
BENCHMARK(BM_IdleFrame);

// A piece held and dragged across a cell border every frame: one lookup and one swap a frame.
void BM_DragFrame(benchmark::State& state) {
  Battle b(kQuietBoard);
  b.host->Press({CellX(0), CellY(4)});
  b.host->Step();
  int i = 0;
  for (auto _ : state) {
    b.host->Move({CellX(i++ % 2), CellY(4)});
    b.gm->countdown = 7;  // keep the move going
    b.host->Step();
  }
}
BENCHMARK(BM_DragFrame);

// Frames of a cascade: fades, falls, refills and the match checks between them.
void BM_CascadeFrame(benchmark::State& state) {
  std::unique_ptr<Battle> b;
  auto startCascade = [&] {
    b = std::make_unique<Battle>(kCascadeBoard);
    // Swap the two reds of the top row: the move changes nothing but starts the cascade.
    b->host->Press({CellX(0), CellY(4)});
    b->host->Step();
    b->host->Move({CellX(1), CellY(4)});
    b->host->Step();
    b->host->Release({CellX(1), CellY(4)});
    b->host->Step();
  };
  startCascade();
  for (auto _ : state) {
    if (!b->InCascade()) {
      state.PauseTiming();
      startCascade();
      state.ResumeTiming();
    }
    b->host->Step();
  }
}
BENCHMARK(BM_CascadeFrame);

// Plays the battle with a bot that drags the piece under it along a snake path, from where it is
// to the scene change at its end (or maxFrames); every frame goes through step().
template <class Step>
std::int64_t PlayOut(Battle& b, std::uint64_t seed, Step&& step, std::int64_t maxFrames = 200000) {
  eng::Random bot(seed * 7919);
  std::int64_t n = static_cast<std::int64_t>(b.host->engine().time().frameCount());
  while (b.host->SceneName() == "PlayScene" && n < maxFrames) {
    if (b.gm->currentState == GameState::Idle) {
      int x = bot.Range(0, 6), y = bot.Range(0, 5);
      b.host->Press({CellX(x), CellY(y)});
      step();
      for (int k = 0; k < 8; ++k) {
        if (bot.Range(0, 2) == 0)
          x = x == 0 ? 1 : x == 5 ? 4 : x + (bot.Range(0, 2) ? 1 : -1);
        else
          y = y == 0 ? 1 : y == 4 ? 3 : y + (bot.Range(0, 2) ? 1 : -1);
        b.host->Move({CellX(x), CellY(y)});
        step();
      }
      b.host->Release({CellX(x), CellY(y)});
    }
    step();
    n = static_cast<std::int64_t>(b.host->engine().time().frameCount());
  }
  return n;
}

// A whole battle played by the bot, from the opening to the scene change at its end.
void BM_WholeBattle(benchmark::State& state) {
  std::int64_t frames = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    // Building the scene (and making its pictures and sounds) is not part of the battle.
    state.PauseTiming();
    Battle b(kQuietBoard, seed++);
    state.ResumeTiming();
    frames += PlayOut(b, seed, [&] { b.host->Step(); });
  }
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// A fresh engine with the game registered, as a process has it at start-up (nothing made yet).
std::unique_ptr<eng::TestHost> FreshHost(std::uint64_t seed) {
  eng::EngineOptions opt;
  opt.seed = seed;
  auto host = std::make_unique<eng::TestHost>(opt);
  game::RegisterGame(host->engine());
  std::string error;
  game::SetFirstBoard(host->engine(), kQuietBoard, error);
  game::SetChosenQuest(host->engine(), 1);
  return host;
}

// Building the battle scene in a fresh engine: what the loading screen's background load waits for.
void BM_BattleSceneBuild(benchmark::State& state) {
  std::uint64_t seed = 1;
  for (auto _ : state) {
    auto host = FreshHost(seed++);
    const auto t0 = Clock::now();
    host->Load("PlayScene");
    state.SetIterationTime(Seconds(t0, Clock::now()));
  }
}
BENCHMARK(BM_BattleSceneBuild)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first frame of the battle scene (every component's first step), headless, after the build.
void BM_BattleFirstFrame(benchmark::State& state) {
  std::uint64_t seed = 1;
  for (auto _ : state) {
    auto host = FreshHost(seed++);
    host->Load("PlayScene");
    const auto t0 = Clock::now();
    host->Step();
    state.SetIterationTime(Seconds(t0, Clock::now()));
  }
}
BENCHMARK(BM_BattleFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The longest logic step of a whole battle after its first frame (the opening, the first board fill,
// every drag and cascade, the end): the stutter a player would feel. The time is that step's. The
// last step, which changes to the result screen and builds it, is a scene change and not counted
// (`scene_change_us` shows it).
void BM_LongestBattleStep(benchmark::State& state) {
  std::uint64_t seed = 1;
  double frameOfLongest = 0, change = 0;
  for (auto _ : state) {
    auto host = FreshHost(seed);
    host->Load("PlayScene");
    host->Step();  // the first frame has its own figure
    Battle b(std::move(host));
    double longest = 0;
    std::int64_t at = 0;
    PlayOut(b, seed++, [&] {
      const auto t0 = Clock::now();
      b.host->Step();
      const double dt = Seconds(t0, Clock::now());
      if (b.host->SceneName() != "PlayScene") {
        change += dt;
      } else if (dt > longest) {
        longest = dt;
        at = static_cast<std::int64_t>(b.host->engine().time().frameCount());
      }
    });
    frameOfLongest += static_cast<double>(at);
    state.SetIterationTime(longest);
  }
  using C = benchmark::Counter;
  state.counters["frame_of_longest"] = C(frameOfLongest, C::kAvgIterations);
  state.counters["scene_change_us"] = C(change * 1e6, C::kAvgIterations);
}
BENCHMARK(BM_LongestBattleStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

#ifdef PB_HAVE_SDL
// The yardstick: the whole screen cleared (a renderer that redraws only what changed would draw
// nothing of a second empty frame).
std::unique_ptr<eng::SdlRenderer> WholeFrames() {
  auto r = eng::SdlRenderer::CreateOffscreen(1080, 1920);
  r->SetPartialRedraw(false);
  return r;
}

void BM_DrawEmptyFrame(benchmark::State& state) {
  auto r = WholeFrames();
  for (auto _ : state) {
    r->Begin({0.1f, 0.1f, 0.1f, 1});
    r->End();
  }
}
BENCHMARK(BM_DrawEmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawBattleFrame(benchmark::State& state) {
  Battle b(kQuietBoard);
  auto r = WholeFrames();     // the same frame again and again: drawn whole each time
  b.host->engine().Draw(*r);  // textures made once, as in a running game
  for (auto _ : state) b.host->engine().Draw(*r);
}
BENCHMARK(BM_DrawBattleFrame)->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Every frame of a whole battle drawn off-screen at 1080 x 1920, as the game draws it (only what
// changed since the last frame), each followed by an empty frame (the whole screen cleared) on a
// renderer of its own, so that both see the same state of the machine. The figures are the 99th
// percentiles of each, their ratio, and the share of battle frames drawn whole; the time is the
// battle frames' p99.
void BM_BattleFrameDistribution(benchmark::State& state) {
  std::uint64_t seed = 1;
  double battleP99 = 0, emptyP99 = 0, battleP50 = 0, emptyP50 = 0, ratio = 0, wholeShare = 0;
  for (auto _ : state) {
    auto host = FreshHost(seed);
    host->Load("PlayScene");
    Battle b(std::move(host));
    auto r = eng::SdlRenderer::CreateOffscreen(1080, 1920);
    auto clear = WholeFrames();
    std::vector<double> battle, empty;
    battle.reserve(20000);
    empty.reserve(20000);
    std::int64_t whole = 0;
    PlayOut(b, seed++, [&] {
      b.host->Step();
      auto t0 = Clock::now();
      b.host->engine().Draw(*r);
      battle.push_back(Seconds(t0, Clock::now()));
      whole += r->lastRedrawnPixels() >= 1080u * 1920u;
      t0 = Clock::now();
      clear->Begin({0.1f, 0.1f, 0.1f, 1});
      clear->End();
      empty.push_back(Seconds(t0, Clock::now()));
    });
    // $PB_FRAME_TIMES names a file for each frame's times (index, battle ms, empty ms): which frames
    // set the percentiles.
    if (const char* path = std::getenv("PB_FRAME_TIMES"); path && *path)
      if (std::FILE* f = std::fopen(path, "w")) {
        for (std::size_t i = 0; i < battle.size(); ++i)
          std::fprintf(f, "%zu %.3f %.3f\n", i, battle[i] * 1e3, empty[i] * 1e3);
        std::fclose(f);
      }
    const double bp = Percentile(battle, 0.99), ep = Percentile(empty, 0.99);
    battleP99 += bp;
    emptyP99 += ep;
    battleP50 += Percentile(battle, 0.5);
    emptyP50 += Percentile(empty, 0.5);
    ratio += bp / ep;
    wholeShare += static_cast<double>(whole) / static_cast<double>(battle.size());
    state.SetIterationTime(bp);
  }
  using C = benchmark::Counter;
  state.counters["battle_p99_ms"] = C(battleP99 * 1e3, C::kAvgIterations);
  state.counters["empty_p99_ms"] = C(emptyP99 * 1e3, C::kAvgIterations);
  state.counters["battle_p50_ms"] = C(battleP50 * 1e3, C::kAvgIterations);
  state.counters["empty_p50_ms"] = C(emptyP50 * 1e3, C::kAvgIterations);
  state.counters["p99_ratio"] = C(ratio, C::kAvgIterations);
  state.counters["whole_pct"] = C(wholeShare * 100, C::kAvgIterations);
}
BENCHMARK(BM_BattleFrameDistribution)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
// A whole battle played by the bot in a desktop window (the game's 540 x 960, through SDL's
// accelerated renderer, as the desktop host draws), each frame's drawing and its present timed:
// what the display's driver spends filling the frame's pixels. The floor, in the same window and
// run: a window-sized picture drawn over the cleared window and presented, 300 frames before the
// battle and 300 after. Needs a display (bench/measure_desktop_frames.sh runs it under Xvfb on two
// cores with the software GL driver); skipped without one.
void BM_DesktopBattleFrames(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  std::uint64_t seed = 1;
  double battleP50 = 0, battleP99 = 0, floorP50 = 0, floorP99 = 0;
  std::int64_t differing = 0, compared = 0, layered = 0, frames = 0;
  for (auto _ : state) {
    std::unique_ptr<SDL_Window, eng::WindowDeleter> window(SDL_CreateWindow(
        "bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_ALLOW_HIGHDPI));
    std::unique_ptr<SDL_Renderer, eng::RendererDeleter> sdl(
        window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED) : nullptr);
    if (!sdl) {
      state.SkipWithError("no renderer");
      break;
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdl.get(), &ow, &oh);
    SDL_Texture* picture = SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, ow, oh);
    {
      std::vector<std::uint32_t> px(static_cast<std::size_t>(ow) * static_cast<std::size_t>(oh));
      for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
      SDL_UpdateTexture(picture, nullptr, px.data(), ow * 4);
    }
    std::vector<double> floor, battle;
    auto floorFrames = [&] {
      for (int i = 0; i < 300; ++i) {
        const auto t0 = Clock::now();
        SDL_SetRenderDrawColor(sdl.get(), 26, 26, 26, 255);
        SDL_RenderClear(sdl.get());
        SDL_RenderCopy(sdl.get(), picture, nullptr, nullptr);
        SDL_RenderPresent(sdl.get());
        floor.push_back(Seconds(t0, Clock::now()));
      }
    };
    floorFrames();
    {
      auto host = FreshHost(seed);
      host->Load("PlayScene");
      Battle b(std::move(host));
      eng::SdlRenderer r(sdl.get(), 1080, 1920);
      // $PB_COMPARE_LAYERS=1: each frame is drawn again draw by draw, and both read back and compared
      // (the frames are not timed then).
      std::unique_ptr<eng::SdlRenderer> plain;
      if (const char* c = std::getenv("PB_COMPARE_LAYERS"); c && std::string(c) == "1") {
        plain = std::make_unique<eng::SdlRenderer>(sdl.get(), 1080, 1920);
        plain->SetComposeLayers(false);
      }
      // $PB_SAVE_FRAME=N:file.png writes the window's N-th battle frame (a look at what is drawn).
      const char* saveFrame = std::getenv("PB_SAVE_FRAME");
      const char* savePng = saveFrame ? std::strchr(saveFrame, ':') : nullptr;
      const long saveAt = saveFrame ? std::strtol(saveFrame, nullptr, 10) : 0;
      if (savePng) ++savePng;
      long drawn = 0;
      PlayOut(b, seed++, [&] {
        b.host->Step();
        const auto t0 = Clock::now();
        b.host->engine().Draw(r);
        layered += r.lastLayerDraws() > 0;
        if (savePng && ++drawn == saveAt) r.SavePng(savePng);
        if (plain) {
          const std::vector<std::uint8_t> composed = r.ReadPixels();
          b.host->engine().Draw(*plain);
          differing += composed != plain->ReadPixels();
          ++compared;
        }
        SDL_RenderPresent(sdl.get());
        battle.push_back(Seconds(t0, Clock::now()));
        SDL_PumpEvents();
      });
    }
    floorFrames();
    SDL_DestroyTexture(picture);
    if (const char* path = std::getenv("PB_FRAME_TIMES"); path && *path)
      if (std::FILE* f = std::fopen(path, "w")) {
        for (std::size_t i = 0; i < battle.size(); ++i) std::fprintf(f, "%zu %.3f\n", i, battle[i] * 1e3);
        std::fclose(f);
      }
    frames += static_cast<std::int64_t>(battle.size());
    battleP50 += Percentile(battle, 0.5);
    battleP99 += Percentile(battle, 0.99);
    floorP50 += Percentile(floor, 0.5);
    floorP99 += Percentile(floor, 0.99);
    state.SetIterationTime(Percentile(battle, 0.5));
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  using C = benchmark::Counter;
  state.counters["battle_p50_ms"] = C(battleP50 * 1e3, C::kAvgIterations);
  state.counters["battle_p99_ms"] = C(battleP99 * 1e3, C::kAvgIterations);
  state.counters["floor_p50_ms"] = C(floorP50 * 1e3, C::kAvgIterations);
  state.counters["floor_p99_ms"] = C(floorP99 * 1e3, C::kAvgIterations);
  state.counters["p50_ratio"] = C(floorP50 > 0 ? battleP50 / floorP50 : 0, C::kAvgIterations);
  // The share of frames that started from the layer of their stable start.
  state.counters["layered_pct"] = frames > 0 ? 100.0 * static_cast<double>(layered) / static_cast<double>(frames) : 0;
  if (compared > 0) {
    state.counters["compared_frames"] = static_cast<double>(compared);
    state.counters["differing_frames"] = static_cast<double>(differing);
  }
}
BENCHMARK(BM_DesktopBattleFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
#endif

}  // namespace

BENCHMARK_MAIN();
