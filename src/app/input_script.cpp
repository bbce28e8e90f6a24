/*
 * Turns a text script into timed input events, checks them against the planned run, and plays them
 * back as one input state a frame. ParseInputScript stops at the first malformed line.
 * LastInputFrame and CheckInputEvents then relate the parsed list to the run's length and screen.
 * InputPlayer takes the list over, sorts it by frame and keeps the pointer's position, its held
 * state and a postponed release between calls to ForFrame. Clicks stay names until they are
 * played, because their targets are looked up in the scene active at that moment.
 */
#include "app/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "app/command_line.hpp"
#include "platform/core/input.hpp"
#include "platform/core/scene.hpp"
#include "platform/engine/engine.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout_box.hpp"

namespace app {

namespace {
// A coordinate is a finite number ("nan" and "inf" would reach every position computed from it).
bool ParseFloat(const std::string& s, float& out) {
  // strtof consumes nothing of an empty string, so the end check below would pass it as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  // The whole word must be used up, which refuses "12px"; "1e99" overflows to infinity and is
  // refused too. out is overwritten even on failure.
  return end == s.c_str() + s.size() && std::isfinite(out);
}

constexpr const char* kSpace = " \t\r\v\f";
}  // namespace

// Events are appended to out, which is not cleared; after a failure it still holds those of the
// lines before the bad one.
bool ParseInputScript(const std::string& text, std::vector<InputEvent>& out, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Scripts written on other systems end their lines with "\r\n".
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // The cut is made at the first '#' anywhere, so an object name containing one cannot be
    // clicked.
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream ls(raw);
    std::vector<std::string> w;
    for (std::string t; ls >> t;) w.push_back(t);
    if (w.empty()) continue;
    auto bad = [&](const std::string& why) {
      error = OneLine("input line " + std::to_string(lineNo) + ": " + why + " ('" + raw + "')");
      return false;
    };
    InputEvent e;
    e.line = lineNo;
    std::uint64_t f = 0;
    // from_chars takes no sign for an unsigned number and reports overflow, so "-1", "+5" and a
    // number beyond 64 bits are refused, as is "12a" by the end check.
    auto [p, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), f);
    if (ec != std::errc() || p != w[0].data() + w[0].size() || f == 0)
      return bad("expected a frame number from 1");
    e.frame = f;
    if (w.size() < 2) return bad("expected an event after the frame");
    const std::string& kind = w[1];
    if (kind == "press" || kind == "move" || kind == "release") {
      e.kind = kind == "press"  ? InputEvent::Kind::Press
               : kind == "move" ? InputEvent::Kind::Move
                                : InputEvent::Kind::Release;
      if (w.size() != 4 || !ParseFloat(w[2], e.pos.x) || !ParseFloat(w[3], e.pos.y))
        return bad("expected '" + kind + " <x> <y>' with finite numbers");
    } else if (kind == "key") {
      e.kind = InputEvent::Kind::Key;
      if (w.size() != 3)
        return bad(
            "expected 'key <name>' (left, right, up, down, escape, back, pause, enter, space, tab, "
            "shift-tab, w, a, s, d, pad-a, pad-b, pad-up, pad-down, pad-left, pad-right, "
            "pad-start)");
      if (!eng::KeyOfName(w[2], e.key)) return bad("unknown key '" + w[2] + "'");
    } else if (kind == "click") {
      e.kind = InputEvent::Kind::Click;
      // The rest of the line is the object name (names may contain spaces).
      const auto at = raw.find("click");
      // Only the frame's digits and blanks precede the first "click", so it is the event word
      // itself. For "12 click  Start Game " the name begins as "  Start Game "; b = 2 and en = 11
      // leave the 10 characters "Start Game", inner space kept.
      std::string name = raw.substr(at + 5);
      const auto b = name.find_first_not_of(kSpace);
      const auto en = name.find_last_not_of(kSpace);
      if (b == std::string::npos) return bad("expected 'click <object name>'");
      e.objectName = name.substr(b, en - b + 1);
    } else {
      return bad("unknown event '" + kind + "'");
    }
    out.push_back(std::move(e));
  }
  return true;
}

std::uint64_t LastInputFrame(const std::vector<InputEvent>& events) {
  std::uint64_t last = 0;
  for (const auto& e : events) {
    // A click at the last frame there is has no frame for its release: CheckInputEvents says so.
    const bool release = e.kind == InputEvent::Kind::Click && e.frame != UINT64_MAX;
    // Adding 1 to the largest frame would wrap to 0 and drop that click from the maximum. No
    // events give 0.
    last = std::max(last, e.frame + (release ? 1 : 0));
  }
  return last;
}

bool CheckInputEvents(const std::vector<InputEvent>& events, std::uint64_t lastFrame, int screenWidth,
                      int screenHeight, std::string& error) {
  for (const auto& e : events) {
    const std::string line = "input line " + std::to_string(e.line) + ": ";
    if (e.frame > lastFrame) {
      error = line + "frame " + std::to_string(e.frame) + " is after the last frame (" +
              std::to_string(lastFrame) + ")";
      return false;
    }
    if (e.kind == InputEvent::Kind::Click && e.frame == lastFrame) {
      error = line + "a click at the last frame (" + std::to_string(lastFrame) +
              ") is released after it: run one frame more";
      return false;
    }
    const bool pointer = e.kind == InputEvent::Kind::Press || e.kind == InputEvent::Kind::Move ||
                         e.kind == InputEvent::Kind::Release;
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // At a width of 1080, x may run from -1080 to 2160, both included. A NaN would pass these
    // comparisons; ParseFloat keeps it out.
    if (pointer && (e.pos.x < -w || e.pos.x > 2 * w || e.pos.y < -h || e.pos.y > 2 * h)) {
      std::ostringstream o;
      o << line << "position " << e.pos.x << " " << e.pos.y << " is far outside the screen (" << screenWidth
        << "x" << screenHeight << ")";
      error = o.str();
      return false;
    }
  }
  return true;
}

InputPlayer::InputPlayer(std::vector<InputEvent> events) {
  // A multimap keeps equal keys in insertion order, so events of one frame play in script order.
  for (auto& e : events) byFrame_.emplace(e.frame, std::move(e));
}

// Call it once for each frame, in order: events of a skipped frame are not played, and a postponed
// release comes out at the next call, whatever its frame number.
eng::InputState InputPlayer::ForFrame(std::uint64_t frame, eng::Engine& engine) {
  eng::InputState s;
  // This goes before the frame's own events, so that a new press in this frame sets held_ again
  // after the old release cleared it.
  if (releasePending_) {
    releasePending_ = false;
    s.pointerUp = true;
    held_ = false;
  }
  auto [b, e] = byFrame_.equal_range(frame);
  for (auto it = b; it != e; ++it) {
    const InputEvent& ev = it->second;
    switch (ev.kind) {
      case InputEvent::Kind::Press:
        s.pointerDown = true;
        held_ = true;
        pos_ = ev.pos;
        break;
      case InputEvent::Kind::Move:
        pos_ = ev.pos;
        break;
      case InputEvent::Kind::Release:
        pos_ = ev.pos;
        if (s.pointerDown) {
          // held_ stays true meanwhile: a press and release both at frame 5 give down and held in
          // frame 5, then up in frame 6.
          releasePending_ = true;  // seen in the frame after the press
        } else {
          s.pointerUp = true;
          held_ = false;
        }
        break;
      case InputEvent::Kind::Key:
        s.keysDown.push_back(ev.key);
        break;
      case InputEvent::Kind::Click: {
        eng::Scene* scene = engine.activeScene();
        eng::SceneObject* o = nullptr;
        // Among buttons sharing the name, the first active one in the scene's object order is
        // taken; with no scene, o stays null and the error below is set.
        if (scene)
          for (eng::SceneObject* c : scene->AllObjects())
            if (c->name() == ev.objectName && c->activeInHierarchy() && c->GetComponent<eng::Button>()) {
              o = c;
              break;
            }
        if (!o) {
          // The first failure is kept, and the frame's remaining events still play.
          if (error_.empty())
            error_ = OneLine("input line " + std::to_string(ev.line) + ": no active button named '" +
                             ev.objectName + "' in " + (scene ? scene->name() : std::string("no scene")) +
                             " at frame " + std::to_string(frame));
          break;
        }
        eng::Vec2 c = o->position().xy();
        // A laid-out button is pressed at its rectangle's centre (x 100 and width 200 give 200);
        // others at their own position.
        if (auto* box = o->GetComponent<eng::LayoutBox>()) {
          const eng::Rect r = box->ScreenRect();
          c = {r.x + r.w / 2, r.y + r.h / 2};
        }
        s.pointerDown = true;
        held_ = true;
        pos_ = c;
        releasePending_ = true;
        break;
      }
    }
  }
  s.pointer = pos_;
  s.pointerHeld = held_ || s.pointerDown;
  return s;
}

}  // namespace app
