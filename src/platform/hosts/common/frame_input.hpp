#pragma once
// Turns a host's stream of pointer and key events into one InputState per frame. At most one
// press or release is reported per frame: a press and its release within one frame are seen as a
// press in that frame and a release in the next, and events after a change wait for the next frame
// (so a press is reported where it happened, not where the pointer went later in the frame).
#include <deque>
#include <vector>

#include "platform/core/input.hpp"

namespace eng {

class FrameInputCollector {
 public:
  void PointerDown(Vec2 p);
  void PointerMove(Vec2 p);
  void PointerUp(Vec2 p);
  // Ends a hold that the host can no longer follow (the window lost focus).
  void CancelHold();
  void KeyDown(Key k);

  // The input of the next frame; what has not fitted stays for the frames after it.
  InputState TakeFrame();
  bool held() const { return held_; }
  bool holdPending() const;  // held, counting events not yet reported

 private:
  enum class Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    Vec2 pos;
  };
  std::deque<Event> pending_;
  std::vector<Key> keys_;
  bool held_ = false;
  Vec2 pos_{};
};

}  // namespace eng
