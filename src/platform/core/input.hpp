#pragma once
// Pointer and key input as sampled once at the start of a frame.
#include <algorithm>
#include <vector>

#include "platform/core/math.hpp"

namespace eng {

// Pause is no key of a keyboard: the engine gives it in the first frame after the player was away
// (or turned the phone sideways), so that a battle pauses, and a recording of the input says so.
enum class Key { Left, Right, Up, Down, Escape, Enter, Space, Back, Pause };

// What a host hands to the engine for one frame. Hosts keep the pointer held between a press and
// its release and report each press and release in exactly one frame.
struct InputState {
  bool pointerDown = false;  // pressed in this frame
  bool pointerHeld = false;  // held during this frame (true in the press frame as well)
  bool pointerUp = false;    // released in this frame
  Vec2 pointer{};            // screen pixels, origin bottom-left
  std::vector<Key> keysDown;  // keys that went down in this frame
};

class Input {
 public:
  void Sample(const InputState& s) { state_ = s; }
  [[nodiscard]] bool GetPointerDown() const { return state_.pointerDown; }
  [[nodiscard]] bool GetPointer() const { return state_.pointerHeld; }
  [[nodiscard]] bool GetPointerUp() const { return state_.pointerUp; }
  [[nodiscard]] Vec2 pointerPosition() const { return state_.pointer; }
  [[nodiscard]] bool GetKeyDown(Key k) const {
    return std::find(state_.keysDown.begin(), state_.keysDown.end(), k) != state_.keysDown.end();
  }
  [[nodiscard]] const InputState& state() const { return state_; }

 private:
  InputState state_;
};

}  // namespace eng
