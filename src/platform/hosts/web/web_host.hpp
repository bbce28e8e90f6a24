#pragma once
// The browser host: the logical screen on the page's canvas (scaled to fit, letterboxed), touch
// and mouse as the primary pointer, the arrow, Escape and Enter keys, the browser's back navigation
// as Key::Back, WebAudio sound, and the frame loop on the page's animation frames: real frame
// times, clamped to 1/3 s, capped at the engine's requested frame rate.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/hosts/common/frame_input.hpp"
#include "platform/hosts/common/frame_pacer.hpp"

namespace eng {

class WebRenderer;
class WebAudioDevice;

struct WebHostOptions {
  bool mute = false;
};

// Frame times over the last frames (milliseconds): the engine's work per frame and the time
// between frames.
struct WebFrameStats {
  std::size_t frames = 0;
  double workMean = 0, workP50 = 0, workP95 = 0, workMax = 0;
  double intervalMean = 0, intervalP95 = 0;
};

class WebHost {
 public:
  static constexpr std::size_t kStatsWindow = 600;
  // The time after each frame in which assets are made ahead (milliseconds).
  static constexpr double kAheadSliceMs = 4;

  WebHost(Engine& engine, WebHostOptions opt = {});
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;
  ~WebHost();

  // Hands the frames to the page's animation-frame loop and returns; the page keeps running them.
  void Start();
  // One animation frame at nowMs (the page's clock): runs a game frame when one is due. A fault
  // while running (a content error) stops the frames and shows its message on the page.
  void Tick(double nowMs);
  // The text that tells the player what stopped the game.
  static std::string FaultText(const std::exception& e);

  // Events from the page, in logical screen pixels (origin bottom-left).
  void PointerDown(Vec2 p) { input_.PointerDown(p); }
  void PointerMove(Vec2 p) { input_.PointerMove(p); }
  void PointerUp(Vec2 p) { input_.PointerUp(p); }
  void CancelHold() { input_.CancelHold(); }
  void KeyDown(Key k) { input_.KeyDown(k); }
  // The page is hidden or left (another tab, the phone's home screen, a reload, closing it): a
  // browser may end a hidden page without another word, so what was written is saved now. The
  // game's clock and sound stand still until the page is shown again.
  void Suspend() {
    SaveNow();
    engine_.SetPaused(true);
  }
  // What was written is saved (the game is about to leave the page).
  void SaveNow();
  void Resume() { engine_.SetPaused(false); }

  WebFrameStats Stats() const;
  void ResetStats();
  Engine& engine() { return engine_; }

 private:
  bool stopped_ = false;  // a fault ended the game; the page shows why
  Engine& engine_;
  WebHostOptions opt_;
  std::unique_ptr<WebRenderer> renderer_;
  FrameInputCollector input_;
  FramePacer pacer_;
  std::uint64_t frames_ = 0;
  double lastRun_ = 0;
  std::string lastScene_;
  std::vector<double> work_, interval_;  // rings of kStatsWindow
  std::size_t next_ = 0;
};

}  // namespace eng
