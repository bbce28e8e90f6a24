#pragma once
// Pointer and key input as sampled once at the start of a frame.
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace eng {

// The keys the game reads, and a game pad's buttons as keys of their own (a pad's d-pad and A/B
// mean something else in the battle than the arrow keys and Enter). New keys go at the end: the
// browser's page sends them by their number.
//
// Pause is no key of a keyboard: the engine gives it in the first frame after the player was away
// (or turned the phone sideways), so that a battle pauses, and a recording of the input says so.
enum class Key {
  Left,
  Right,
  Up,
  Down,
  Escape,
  Enter,
  Space,
  Back,
  Pause,
  Tab,
  BackTab,  // Shift+Tab
  W,
  A,
  S,
  D,
  PadA,
  PadB,
  PadUp,
  PadDown,
  PadLeft,
  PadRight,
  PadStart,
};
inline constexpr int kKeyCount = static_cast<int>(Key::PadStart) + 1;

// The keys by the names that scripts and recorded battles give them, in the order of Key.
inline constexpr const char* kKeyNames[kKeyCount] = {
    "left", "right", "up", "down", "escape", "enter", "space", "back", "pause", "tab", "shift-tab", "w",
    "a", "s", "d", "pad-a", "pad-b", "pad-up", "pad-down", "pad-left", "pad-right", "pad-start"};
[[nodiscard]] inline const char* KeyName(Key k) { return kKeyNames[static_cast<int>(k)]; }
// The key of a name, or false.
[[nodiscard]] inline bool KeyOfName(std::string_view name, Key& out) {
  for (int i = 0; i < kKeyCount; ++i)
    if (name == kKeyNames[i]) {
      out = static_cast<Key>(i);
      return true;
    }
  return false;
}

// Back to the screen before (or closing what is on top): Escape, a phone's back, the pad's B.
[[nodiscard]] constexpr bool IsBackKey(Key k) { return k == Key::Escape || k == Key::Back || k == Key::PadB; }
// Pressing what has the focus: Enter, Space, the pad's A.
[[nodiscard]] constexpr bool IsPressKey(Key k) { return k == Key::Enter || k == Key::Space || k == Key::PadA; }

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
  template <class Pred>
  [[nodiscard]] bool AnyKeyDown(Pred pred) const {
    return std::any_of(state_.keysDown.begin(), state_.keysDown.end(), pred);
  }
  [[nodiscard]] bool GetBackDown() const { return AnyKeyDown(IsBackKey); }
  [[nodiscard]] const InputState& state() const { return state_; }

 private:
  InputState state_;
};

}  // namespace eng
