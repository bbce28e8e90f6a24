#pragma once
// A few threads that help the software canvas draw a frame: the frame's bands of rows are handed
// out one at a time to the calling thread and the helpers, each band drawn whole by one of them,
// so that the pixels are the same as drawn in one thread. The helpers sleep between frames.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// A lock for the short sections the bands share (SDL's text draws, some microseconds each): the
// threads that wait spin instead of sleeping, since a sleeping thread wakes up far later than the
// section lasts.
class ShortLock {
 public:
  void lock();
  void unlock() { held_.clear(std::memory_order_release); }

 private:
  std::atomic_flag held_ = ATOMIC_FLAG_INIT;
};

class BandWorkers {
 public:
  // threads: how many draw at once, the caller included (1: the caller alone, no helper is made).
  explicit BandWorkers(int threads = DefaultThreads());
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;
  ~BandWorkers();

  // Runs job(0) ... job(count - 1), each once, on the caller and the helpers; returns when all are
  // done, and rethrows the first exception a job threw (shared among threads, after the other jobs
  // ran). Jobs must not touch each other's pixels. Helpers are started on the first call that can
  // use them. Jobs taken at the same time are far apart (0, a quarter of the way, half, ...), so
  // that neighbouring bands, which often share a text, seldom wait for each other.
  void Run(int count, const std::function<void(int)>& job);
  int threads() const { return threads_; }

  // The processor's cores less one, at most 6; 1 where there are no threads (a single-threaded
  // page) or $PB_DRAW_THREADS says so (a number from 1 to 16).
  static int DefaultThreads();

 private:
  void Start();
  void Work();
  // Takes jobs until none are left.
  void Drain();

  int threads_ = 1;
  std::vector<std::thread> helpers_;
  std::mutex mu_;
  std::condition_variable wake_, idle_;
  std::uint64_t generation_ = 0;  // one for each Run
  bool stop_ = false;
  int busy_ = 0;  // helpers inside the current Run's jobs
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  int stride_ = 1;  // jobs a thread's turn apart (see Run)
  std::atomic<int> next_{0};
  std::exception_ptr error_;  // the first a job of the current Run threw
};

}  // namespace eng
