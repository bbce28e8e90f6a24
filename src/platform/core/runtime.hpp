#pragma once
// What the objects and components of a scene reach of whatever runs them: the clock, the input, the
// random source, the log and the timed sequences. The engine is one; the bottom layer knows it only
// by this part, so that a component's own file pair does not depend on every service.
#include <cstdint>
#include <string>

#include "platform/core/frame_clock.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/sequence_runner.hpp"

namespace eng {

class Engine;

class Runtime {
 public:
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  FrameClock& time() { return clock_; }
  [[nodiscard]] const FrameClock& time() const { return clock_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  SequenceRunner& sequences() { return sequences_; }
  [[nodiscard]] Engine& engine() const { return self_; }
  // Components run in the order they were made, across the scenes of one engine: the count lives
  // here rather than in a static, so that every engine (every test) starts from 1.
  std::uint64_t NextComponentOrder() { return nextComponentOrder_++; }

  // A change made from a hook that cannot be deferred (see Engine::RefuseChange).
  virtual void RefuseChange(const std::string& what) = 0;

 protected:
  Runtime(Engine& self, std::uint64_t seed) : self_(self), random_(seed), sequences_(clock_) {}
  ~Runtime() = default;

 private:
  Engine& self_;
  FrameClock clock_;
  Input input_;
  Random random_;
  Log log_;
  SequenceRunner sequences_;
  std::uint64_t nextComponentOrder_ = 1;
};

}  // namespace eng
