#include "platform/hosts/sdl/band_workers.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

namespace eng {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kBandThreads = false;
#else
constexpr bool kBandThreads = true;
#endif

}  // namespace

int BandWorkers::DefaultThreads() {
  if (!kBandThreads) return 1;
  if (const char* v = std::getenv("PB_DRAW_THREADS"); v && *v) {
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (end && *end == '\0' && n >= 1 && n <= 16) return static_cast<int>(n);
  }
  // Six: a battle's heaviest frames (the board shaking under a flash, every pixel drawn again)
  // come out about a sixth sooner than with four, in paired runs, and the frames drawn alone after
  // them no later; eight slowed those.
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 6u));
}

BandWorkers::BandWorkers(int threads) : threads_(kBandThreads ? std::clamp(threads, 1, 16) : 1) {}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

void BandWorkers::Start() {
  if (!helpers_.empty() || threads_ <= 1) return;
  try {
    for (int i = 1; i < threads_; ++i) helpers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // No more threads to be had: the ones made (if any) help, the caller draws the rest.
  }
}

void ShortLock::lock() {
  while (held_.test_and_set(std::memory_order_acquire)) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
  }
}

void BandWorkers::Drain() {
  // Turn t takes job (t % threads) * stride + t / threads: the threads' first jobs are spread over
  // the range, and every job comes once (turns that land past the end take nothing).
  const int turns = stride_ * threads_;
  for (int t; (t = next_.fetch_add(1, std::memory_order_acq_rel)) < turns;) {
    const int i = (t % threads_) * stride_ + t / threads_;
    if (i >= count_) continue;
    try {
      (*job_)(i);
    } catch (...) {  // kept for the caller; the other jobs still run
      std::lock_guard lock(mu_);
      if (!error_) error_ = std::current_exception();
    }
  }
}

void BandWorkers::Run(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (count == 1 || threads_ <= 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  Start();
  {
    std::lock_guard lock(mu_);
    job_ = &job;
    count_ = count;
    stride_ = (count + threads_ - 1) / threads_;
    next_.store(0, std::memory_order_relaxed);
    ++generation_;
  }
  wake_.notify_all();
  Drain();
  // Every job is taken; wait for the helpers still drawing theirs. A helper that wakes after this
  // finds nothing left to take.
  std::unique_lock lock(mu_);
  idle_.wait(lock, [&] { return busy_ == 0; });
  job_ = nullptr;
  count_ = 0;
  if (std::exception_ptr error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}

void BandWorkers::Work() {
  std::uint64_t seen = 0;
  std::unique_lock lock(mu_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
    if (stop_) return;
    seen = generation_;
    if (!job_) continue;  // that Run is over
    ++busy_;
    lock.unlock();
    Drain();
    lock.lock();
    if (--busy_ == 0) idle_.notify_one();
  }
}

}  // namespace eng
