#pragma once
// The desktop host: a portrait SDL window showing the logical screen letterboxed, mouse and touch
// as the primary pointer, arrow and back keys, sound, and a frame loop paced by real time.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/math.hpp"

namespace eng {

class Engine;
class SdlRenderer;

struct DesktopOptions {
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  bool mute = false;
  bool vsync = false;
  std::string title = "Puzzle Battle";
  std::uint64_t maxFrames = 0;  // stop after this many frames (0: run until the window closes)
};

// Seconds since this process started (for the start-up timing).
double SecondsSinceProcessStart();

// Puts a text on the desktop's clipboard (while a DesktopHost is up); false when it could not.
bool SetClipboardText(const std::string& text);

// Process settings for a game on a desktop, to be made before anything else is allocated: large
// scratch blocks (a picture's canvas, an upload's copy) are handed back to the system when freed.
void TuneProcessMemory();

class DesktopHost {
 public:
  // Opens the window, its renderer, the Japanese font and the sound; throws std::runtime_error
  // (FontNotFound for a missing font) with a message for the player.
  DesktopHost(Engine& engine, DesktopOptions opt = {});
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;
  ~DesktopHost();

  // Runs frames until the window is closed (or maxFrames ran, RequestQuit, or a quit signal came
  // while a QuitSignals is installed), then flushes the saved progress; returns 0.
  int Run();
  void RequestQuit() { quit_ = true; }

  SdlRenderer& renderer();
  // Window coordinates (top-left origin) to the logical screen (bottom-left origin).
  Vec2 WindowToLogical(float wx, float wy) const;

 private:
  struct Impl;
  void PumpEvents();
  Engine& engine_;
  DesktopOptions opt_;
  bool quit_ = false;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
