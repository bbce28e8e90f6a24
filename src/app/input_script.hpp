#pragma once
// Scripted input for the headless runner: one event a line, '#' starts a comment.
//   <frame> press|move|release <x> <y>     (primary pointer, screen pixels, origin bottom-left)
//   <frame> key left|right|up|down|escape|back
//   <frame> click <object name>             (press in that frame, release in the next)
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"

namespace app {

struct InputEvent {
  enum class Kind { Press, Move, Release, Key, Click } kind;
  std::uint64_t frame = 0;
  eng::Vec2 pos{};
  eng::Key key = eng::Key::Left;
  std::string objectName;
  int line = 0;
};

// Returns false and an error naming the line for a malformed script.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error);

// Turns the events into per-frame input, holding the pointer between a press and its release.
class InputPlayer {
 public:
  explicit InputPlayer(std::vector<InputEvent> events);
  // The input of the frame (resolving click targets in the current scene).
  eng::InputState ForFrame(std::uint64_t frame, eng::Engine& engine);

 private:
  std::multimap<std::uint64_t, InputEvent> byFrame_;
  bool held_ = false;
  eng::Vec2 pos_{};
  bool releasePending_ = false;
};

}  // namespace app
