#pragma once
// Installs the ad, share and link services for a run. The system's short notices ("saved",
// "copied", a failure the player must know of) are the engine's own: engine.notices().Show(text).
#include <functional>
#include <string>

#include "app/run_options.hpp"
#include "platform/engine/engine_fwd.hpp"

namespace app {

// saveFramePng draws the current frame and writes it to a PNG file (the share facility's
// screenshots); null where the host cannot draw. copyText puts a text on the system's clipboard
// (the share sheet's copy target); null keeps it on the simulated device's own.
void InstallServices(eng::Engine& engine, const RunOptions& opt,
                     std::function<bool(const std::string& path)> saveFramePng,
                     std::function<bool(const std::string& text)> copyText = {});

}  // namespace app
