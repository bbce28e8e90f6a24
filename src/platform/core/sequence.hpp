#pragma once
// Timed sequences: coroutines that run in steps separated by waits.
//
//   eng::Task Board::FillPiece(std::function<void()> done) {
//     ...;
//     co_await eng::Seconds(1.0f);
//     done();
//   }
//   StartSequence(board->FillPiece(cb));   // first step runs at once
//
// Waits: Seconds(t) resumes in the first later frame whose game time is at least t past the frame
// of the wait (never the same frame, also for t = 0); NextFrame() in the next frame's sequence step;
// EndOfFrame() after the frame has been drawn.
//
// A sequence that is a member of a component keeps that component's pace (SetPace): its waits of
// seconds pass that many times as fast. Every other sequence runs on game time.
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "platform/core/coro.hpp"
#include "platform/core/time_scale.hpp"

namespace eng {

enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
};

class Task {
 public:
  struct promise_type {
    WaitRequest wait;
    // The pace of the component whose member the sequence is (null: game time).
    std::shared_ptr<const TimeScale> pace;
    promise_type() = default;
    // The compiler hands a member coroutine's object (and the arguments) to the promise first.
    template <class Self, class... Args>
    explicit promise_type(Self& self, Args&...) {
      if constexpr (requires { self.sequencePace(); }) pace = self.sequencePace();
    }
    // An error raised by a step: the runner rethrows it to whoever resumed the step, so that a
    // content fault read in a sequence ends the game as cleanly as one read in a hook.
    std::exception_ptr error;
    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }
  [[nodiscard]] bool valid() const { return static_cast<bool>(h_); }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Task(Handle h) : h_(h) {}
  Handle h_{};
};

namespace detail {
struct WaitAwaiter {
  WaitRequest req;
  [[nodiscard]] bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept { h.promise().wait = req; }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter Seconds(double t) { return {{WaitKind::Seconds, t}}; }
inline detail::WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0}}; }
inline detail::WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0}}; }

using SequenceId = std::uint64_t;

}  // namespace eng
