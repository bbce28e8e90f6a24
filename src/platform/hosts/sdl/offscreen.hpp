#pragma once
// Off-screen pictures of the engine's current frame (headless screenshots, tests); no display needed.
#include <string>

namespace eng {

class Engine;

// Draws the current scene and overlays at the engine's screen size and writes them as PNG (the
// game's picture: the system's notices are left out).
// On failure the reason goes to the engine's log as an error and the result is false.
bool DrawFrameToPng(Engine& engine, const std::string& path);

}  // namespace eng
