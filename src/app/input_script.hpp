#pragma once
// Scripted input for the headless runner: one event a line, '#' starts a comment.
//   <frame> press|move|release <x> <y>     (primary pointer, screen pixels, origin bottom-left)
//   <frame> key left|right|up|down|escape|back|enter|space|tab|shift-tab|w|a|s|d
//   <frame> key pad-a|pad-b|pad-up|pad-down|pad-left|pad-right|pad-start   (a game pad's buttons)
//   <frame> click <object name>             (press in that frame, release in the next)
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/input.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/engine_fwd.hpp"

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

// The frame a run must reach to play every event: the last event's, or the one after a click
// there (its release).
std::uint64_t LastInputFrame(const std::vector<InputEvent>& events);

// Checks the events against the run: every one within lastFrame (a click's release included), and
// every position within one screen's size around the screen (a drag may leave the screen a little,
// as a mouse may; further out it is a typing error). False with an error naming the line.
bool CheckInputEvents(const std::vector<InputEvent>& events, std::uint64_t lastFrame, int screenWidth,
                      int screenHeight, std::string& error);

// Turns the events into per-frame input, holding the pointer between a press and its release.
class InputPlayer {
 public:
  explicit InputPlayer(std::vector<InputEvent> events);
  // The input of the frame (resolving click targets in the current scene).
  eng::InputState ForFrame(std::uint64_t frame, eng::Engine& engine);
  // Set when a click named no active button: the script does not fit the game, the run must stop.
  const std::string& error() const { return error_; }

 private:
  std::multimap<std::uint64_t, InputEvent> byFrame_;
  bool held_ = false;
  eng::Vec2 pos_{};
  bool releasePending_ = false;
  std::string error_;
};

}  // namespace app
