// The battle's cost per frame and at full speed, headless and without drawing, plus the cost of
// drawing one battle frame off-screen against the floor of an empty frame.
//
//   cmake --preset release && cmake --build --preset release -j --target battle_bench
//   ./build/release/battle_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "battle/board.hpp"
#include "battle/game_manager.hpp"
#include "battle/hp_bar_manager.hpp"
#include "platform/hosts/test/test_host.hpp"
#include "scenes/launch_options.hpp"
#include "scenes/register_game.hpp"
#ifdef PB_HAVE_SDL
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
    game::SetFirstBoard(board, error);
    game::SetChosenQuest(1);
    host->Load("PlayScene");
    gm = host->FindComponent<GameManager>();
    host->StepUntil([&] { return gm->currentState == GameState::Idle; }, 1000);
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

// A whole battle played by a bot that drags the piece under it along a snake path, from the
// opening to the scene change at its end.
void BM_WholeBattle(benchmark::State& state) {
  std::int64_t frames = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    // Building the scene (and making its pictures and sounds) is not part of the battle.
    state.PauseTiming();
    Battle b(kQuietBoard, seed++);
    state.ResumeTiming();
    eng::Random bot(seed * 7919);
    std::int64_t n = b.host->engine().time().frameCount();
    while (b.host->SceneName() == "PlayScene" && n < 200000) {
      if (b.gm->currentState == GameState::Idle) {
        int x = bot.Range(0, 6), y = bot.Range(0, 5);
        b.host->Press({CellX(x), CellY(y)});
        b.host->Step();
        for (int k = 0; k < 8; ++k) {
          if (bot.Range(0, 2) == 0)
            x = x == 0 ? 1 : x == 5 ? 4 : x + (bot.Range(0, 2) ? 1 : -1);
          else
            y = y == 0 ? 1 : y == 4 ? 3 : y + (bot.Range(0, 2) ? 1 : -1);
          b.host->Move({CellX(x), CellY(y)});
          b.host->Step();
        }
        b.host->Release({CellX(x), CellY(y)});
      }
      b.host->Step();
      n = static_cast<std::int64_t>(b.host->engine().time().frameCount());
    }
    frames += n;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond);

#ifdef PB_HAVE_SDL
void BM_DrawEmptyFrame(benchmark::State& state) {
  auto r = eng::SdlRenderer::CreateOffscreen(1080, 1920);
  for (auto _ : state) {
    r->Begin({0.1f, 0.1f, 0.1f, 1});
    r->End();
  }
}
BENCHMARK(BM_DrawEmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawBattleFrame(benchmark::State& state) {
  Battle b(kQuietBoard);
  auto r = eng::SdlRenderer::CreateOffscreen(1080, 1920);
  b.host->engine().Draw(*r);  // textures made once, as in a running game
  for (auto _ : state) b.host->engine().Draw(*r);
}
BENCHMARK(BM_DrawBattleFrame)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
