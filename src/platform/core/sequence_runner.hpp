#pragma once
// Runs the timed sequences of the current scene, in the order they were started.
#include <cstdint>
#include <vector>

#include "platform/core/object_ref.hpp"
#include "platform/core/sequence.hpp"

namespace eng {

class Component;
class FrameClock;

class SequenceRunner {
 public:
  explicit SequenceRunner(const FrameClock& clock) : clock_(clock) {}
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;
  ~SequenceRunner();

  // Registers the sequence and runs its first step at once. An error raised by a step ends its
  // sequence and is rethrown here, or from the Resume call that ran the step.
  SequenceId Start(Component* owner, Task task);
  void Stop(SequenceId id);
  void StopAll(const Component* owner);

  // Step 4 of the frame: sequences waiting for seconds or the next frame.
  void ResumeTimed();
  // Step 6: sequences waiting for the end of the frame.
  void ResumeEndOfFrame();
  // Drops finished and cancelled sequences (their owners may be gone afterwards).
  void Collect();
  // Ends every sequence (scene change).
  void Clear();

  [[nodiscard]] std::size_t runningCount() const;

 private:
  struct Run {
    Task::Handle h;
    Component* owner;
    Ref<Component> alive;
    std::uint32_t epoch;
    SequenceId id;
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::uint64_t frame = 0;  // frame in which the wait was made
    bool running = false;
    bool madeAtEndOfFrame = false;
    bool done = false;
  };
  void Resume(std::size_t index);
  [[nodiscard]] bool OwnerGone(const Run& r) const;
  void Finish(Run& r);

  const FrameClock& clock_;
  std::vector<Run> runs_;
  SequenceId nextId_ = 1;
  bool inEndOfFrame_ = false;
};

}  // namespace eng
