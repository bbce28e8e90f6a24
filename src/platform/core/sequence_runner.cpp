#include "platform/core/sequence_runner.hpp"

#include <algorithm>
#include <exception>

#include "platform/core/component.hpp"
#include "platform/core/frame_clock.hpp"
#include "platform/core/scene_object.hpp"

namespace eng {

namespace {
// Sums of frame durations drift by a few ulps (30 × 1/60 is a hair under 0.5); a wait of t is
// over when the elapsed time reaches t within this tolerance.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

SequenceRunner::~SequenceRunner() { Clear(); }

SequenceId SequenceRunner::Start(Component* owner, Task task) {
  if (!task.valid() || !owner) return 0;
  Run r;
  r.h = task.Release();
  r.owner = owner;
  r.alive = Ref<Component>(owner);
  r.epoch = owner->epoch_;
  r.id = nextId_++;
  // A sequence cannot start on an object that is not active or already going away.
  if (OwnerGone(r)) {
    r.h.destroy();
    return 0;
  }
  runs_.push_back(r);
  Resume(runs_.size() - 1);
  return r.id;
}

bool SequenceRunner::OwnerGone(const Run& r) const {
  if (!r.alive) return true;
  const Component* c = r.owner;
  return c->removed_ || c->epoch_ != r.epoch || c->object_->isDestroyed() || !c->object_->activeInHierarchy();
}

void SequenceRunner::Finish(Run& r) {
  if (r.done) return;
  r.done = true;
  if (r.h) r.h.destroy();
  r.h = {};
}

void SequenceRunner::Resume(std::size_t index) {
  if (runs_[index].done) return;
  Task::Handle h = runs_[index].h;
  h.promise().wait = {};
  runs_[index].running = true;
  h.resume();
  // The vector may have grown while the step ran: index again.
  Run& r = runs_[index];
  r.running = false;
  if (h.done() || r.done || OwnerGone(r)) {
    const std::exception_ptr error = h.done() ? h.promise().error : nullptr;
    r.done = false;  // Finish does the work once
    Finish(r);
    if (error) std::rethrow_exception(error);
    return;
  }
  const WaitRequest w = h.promise().wait;
  r.kind = w.kind == WaitKind::None ? WaitKind::NextFrame : w.kind;
  const TimeScale* pace = h.promise().pace.get();
  r.until = clock_.time() + (pace && pace->value > 0 ? w.seconds / pace->value : w.seconds);
  r.frame = clock_.frameCount();
  r.madeAtEndOfFrame = inEndOfFrame_;
}

void SequenceRunner::ResumeTimed() {
  const std::uint64_t now = clock_.frameCount();
  const double t = clock_.time();
  const std::size_t n = runs_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Run& r = runs_[i];
    if (r.done || r.running) continue;
    if (OwnerGone(r)) {
      Finish(r);
      continue;
    }
    if (r.frame >= now) continue;  // never in the frame of the wait
    if ((r.kind == WaitKind::Seconds && t + kTimeEpsilon >= r.until) || r.kind == WaitKind::NextFrame) Resume(i);
  }
}

void SequenceRunner::ResumeEndOfFrame() {
  const std::uint64_t now = clock_.frameCount();
  struct InEndOfFrame {
    bool& flag;
    explicit InEndOfFrame(bool& f) : flag(f) { flag = true; }
    ~InEndOfFrame() { flag = false; }  // also when a step's error leaves the loop
  } inEndOfFrame(inEndOfFrame_);
  const std::size_t n = runs_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Run& r = runs_[i];
    if (r.done || r.running || r.kind != WaitKind::EndOfFrame) continue;
    if (OwnerGone(r)) {
      Finish(r);
      continue;
    }
    // A wait made during this very step waits for the next frame's end.
    if (r.frame == now && r.madeAtEndOfFrame) continue;
    Resume(i);
  }
}

void SequenceRunner::Stop(SequenceId id) {
  for (auto& r : runs_)
    if (r.id == id && !r.done) {
      if (r.running)
        r.done = true;  // ends when its current step suspends
      else
        Finish(r);
    }
}

void SequenceRunner::StopAll(const Component* owner) {
  for (auto& r : runs_)
    if (r.owner == owner && !r.done) {
      if (r.running)
        r.done = true;
      else
        Finish(r);
    }
}

void SequenceRunner::Collect() {
  for (auto& r : runs_)
    if (!r.done && !r.running && OwnerGone(r)) Finish(r);
  runs_.erase(std::remove_if(runs_.begin(), runs_.end(), [](const Run& r) { return r.done && !r.running; }),
              runs_.end());
}

void SequenceRunner::Clear() {
  for (auto& r : runs_)
    if (r.h && !r.running) {
      r.h.destroy();
      r.h = {};
      r.done = true;
    }
  runs_.erase(std::remove_if(runs_.begin(), runs_.end(), [](const Run& r) { return !r.running; }), runs_.end());
}

std::size_t SequenceRunner::runningCount() const {
  return static_cast<std::size_t>(std::count_if(runs_.begin(), runs_.end(), [](const Run& r) { return !r.done; }));
}

}  // namespace eng
