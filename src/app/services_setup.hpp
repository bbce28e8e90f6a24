#pragma once
// Installs the ad, share and link services for a run.
#include <functional>
#include <string>

#include "app/run_options.hpp"
#include "platform/core/engine.hpp"

namespace app {

// saveFramePng draws the current frame and writes it to a PNG file (the share facility's
// screenshots); null where the host cannot draw.
void InstallServices(eng::Engine& engine, const RunOptions& opt,
                     std::function<bool(const std::string& path)> saveFramePng);

}  // namespace app
