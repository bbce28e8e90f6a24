#pragma once
// Puts the simulated ad network, the share facility and a link opener that only records into an
// engine. The app
// calls it once at start-up, tests once per engine.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/draw/sprite.hpp"
#include "platform/services/ad_settings.hpp"

namespace eng {

class Engine;
class SimulatedAdNetwork;
class SimMediatedAds;
class SimVideoAds;
class SimShareFacility;
class RecordingLinkOpener;

struct ServiceOptions {
  // Screenshots: folder (empty: the saved progress store's folder) and the host's frame-to-PNG
  // writer (null: screenshots fail and say so in the log).
  std::filesystem::path dataDir;
  std::function<bool(const std::string& path)> writeFramePng;
  std::function<SpriteRef(const std::string& path)> loadImage;
  // The system's clipboard for the share sheet's copy target (null: the facility's own).
  std::function<bool(const std::string& text)> copyText;
};

// What was installed (owned by the engine), for settings menus and tests.
struct SimulatedServices {
  SimulatedAdNetwork* network = nullptr;
  SimMediatedAds* ads = nullptr;
  SimVideoAds* video = nullptr;
  SimShareFacility* share = nullptr;
  RecordingLinkOpener* links = nullptr;  // a host with a browser puts its own in its place
};

// Installs the services in place of any installed before (they take their overlays with them).
SimulatedServices InstallSimulatedServices(Engine& engine, AdSettings ads, ServiceOptions options = {});

// The simulated ad network of an engine, or null when its ad service is another one (tests; the
// screens know the ads option from the settings service).
SimulatedAdNetwork* FindSimulatedAdNetwork(Engine& engine);

}  // namespace eng
