#ifdef PB_HAVE_SDL
#include "platform/hosts/sdl/band_workers.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>
#include <vector>

namespace {

using eng::BandWorkers;

// Every job of every run done exactly once, and all of them before Run returns: runs of every
// size one after another, so that helpers still waking from one run meet the next.
TEST(BandWorkers, EachJobRunsOnceBeforeRunReturns) {
  for (int threads : {1, 2, 4}) {
    SCOPED_TRACE(threads);
    BandWorkers workers(threads);
    EXPECT_EQ(workers.threads(), threads);
    std::vector<std::atomic<int>> done(64);
    for (int run = 0; run < 400; ++run) {
      const int count = run % 65;
      for (auto& d : done) d.store(0);
      workers.Run(count, [&](int i) { done[static_cast<std::size_t>(i)].fetch_add(1); });
      for (int i = 0; i < 64; ++i) ASSERT_EQ(done[static_cast<std::size_t>(i)].load(), i < count ? 1 : 0);
    }
  }
}

// A job that throws (no memory for a band) does not leave helpers drawing after Run has returned:
// the other jobs run, the exception comes out of Run, and the next Run works.
TEST(BandWorkers, AJobsExceptionComesOutOfRunAfterTheOthers) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    BandWorkers workers(threads);
    std::atomic<int> done{0};
    EXPECT_THROW(workers.Run(40,
                             [&](int i) {
                               if (i == 7) throw std::bad_alloc();
                               done.fetch_add(1);
                             }),
                 std::bad_alloc);
    EXPECT_EQ(done.load(), threads == 1 ? 7 : 39);
    done = 0;
    workers.Run(40, [&](int) { done.fetch_add(1); });
    EXPECT_EQ(done.load(), 40);
  }
}

TEST(BandWorkers, HelpersShareTheWorkAndOneThreadDrawsAlone) {
  const std::thread::id caller = std::this_thread::get_id();
  BandWorkers alone(1);
  bool others = false;
  alone.Run(32, [&](int) { others = others || std::this_thread::get_id() != caller; });
  EXPECT_FALSE(others);
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core";
  BandWorkers four(4);
  std::atomic<bool> helped{false};
  // Each job waits a little, so that the helpers wake in time to take some.
  for (int run = 0; run < 50 && !helped; ++run)
    four.Run(16, [&](int) {
      if (std::this_thread::get_id() != caller) helped = true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
  EXPECT_TRUE(helped);
}

}  // namespace
#endif
