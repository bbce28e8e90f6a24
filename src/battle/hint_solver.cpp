/*
 * Searches for a hint route in small portions, either inside Take or on a worker thread. Ask and
 * Drop raise generation_, and the worker compares its own number with the shared one to notice
 * that its board is out of date. The two threads meet only in the fields of Shared, under its
 * lock; asked_, generation_ and search_ belong to the caller's side.
 */
#include "battle/hint_solver.hpp"

#include <chrono>
#include <utility>

RouteSolverOptions HintSolver::Options(int maxMoves, bool ahead) {
  RouteSolverOptions o;
  o.plain = true;
  o.maxMoves = maxMoves;
  // A board known ahead keeps the solver's default beam widths and gets the larger bound.
  if (ahead) {
    o.maxStates = kMostStatesAhead;
  } else {
    o.beamWidths = {600, 5000};
    o.maxStates = kMostStates;
  }
  return o;
}

HintSolver::HintSolver(HintWork work) : work_(work) {
#ifdef __EMSCRIPTEN__
  // No threads in the page: its frames give the time instead.
  if (work_ == HintWork::Thread) work_ = HintWork::Slices;
#else
  if (work_ == HintWork::Thread) {
    // Must exist before the thread starts, as Work locks it at once.
    shared_ = std::make_unique<Shared>();
    worker_ = std::thread([this] { Work(); });
  }
#endif
}

HintSolver::~HintSolver() {
#ifndef __EMSCRIPTEN__
  if (worker_.joinable()) {
    {
      // Set under the lock, so the worker cannot miss it between testing its condition and falling
      // asleep. A running search sees it after its current chunk.
      std::lock_guard<std::mutex> hold(shared_->lock);
      shared_->quit = true;
    }
    shared_->wake.notify_one();
    worker_.join();
  }
#endif
}

void HintSolver::Ask(const BoardGrid& grid, const RouteSolverOptions& options) {
  asked_ = grid;
  ++generation_;
  if (work_ != HintWork::Thread) {
    search_.emplace(grid, options);
    return;
  }
  {
    std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->generation = generation_;
    shared_->job.emplace(grid, options);
    shared_->done.reset();
  }
  shared_->wake.notify_one();
}

void HintSolver::Drop() {
  asked_.reset();
  // Makes a running worker give up after its current chunk; with no new job there is nothing to
  // wake it for.
  ++generation_;
  search_.reset();
  if (work_ == HintWork::Thread) {
    std::lock_guard<std::mutex> hold(shared_->lock);
    shared_->generation = generation_;
    shared_->job.reset();
    shared_->done.reset();
  }
}

std::optional<HintSolver::Answer> HintSolver::Take() {
  if (!asked_) return std::nullopt;
  std::optional<RouteSolution> found;
  switch (work_) {
    case HintWork::Frames:
      if (search_->Step(kStatesPerFrame)) found = search_->solution();
      break;
    case HintWork::Slices: {
      // The clock only bounds the work; the answer does not depend on it.
      const auto until =
          std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(kSliceSeconds));
      // The clock is read between chunks, so a slice can run over by the length of one chunk.
      bool over = false;
      while (!over && std::chrono::steady_clock::now() < until) over = search_->Step(kChunk);
      if (over) found = search_->solution();
      break;
    }
    case HintWork::Thread: {
      std::lock_guard<std::mutex> hold(shared_->lock);
      // The worker searches with the lock released, so this does not wait for a chunk to end. With
      // no answer yet, asked_ stays set and a later Take looks again.
      if (shared_->done && shared_->done->first == generation_) found = std::move(shared_->done->second);
      shared_->done.reset();
      break;
    }
  }
  if (!found) return std::nullopt;
  Answer a{std::move(*asked_), std::move(*found)};
  asked_.reset();
  search_.reset();
  return a;
}

void HintSolver::Work() {
  std::unique_lock<std::mutex> hold(shared_->lock);
  for (;;) {
    shared_->wake.wait(hold, [this] { return shared_->quit || shared_->job.has_value(); });
    if (shared_->quit) return;
    // Read under the same lock as the job, so number and board belong together.
    const std::uint64_t generation = shared_->generation;
    RouteSearch search(shared_->job->first, shared_->job->second);
    // Emptied so that a job found here later is a newer one, which the wait above then takes
    // without needing another wake.
    shared_->job.reset();
    bool over = false;
    while (!over) {
      // Released for each chunk, so Ask, Drop and Take can get in while the search runs.
      hold.unlock();
      over = search.Step(kChunk);
      hold.lock();
      // A newer board or the end: this one is not wanted any more.
      if (shared_->quit || shared_->generation != generation) break;
    }
    // Checked again because the search may finish in the very chunk during which a newer board was
    // asked.
    if (over && !shared_->quit && shared_->generation == generation)
      shared_->done.emplace(generation, search.solution());
  }
}
