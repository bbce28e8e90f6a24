#pragma once
// The simulated ad network behind both ad services: it decides what is ready (mode, fill rate,
// the player's switch), shows one full-screen ad at a time and the banner, and hands every
// outcome to the main thread between frames (engine.Post).
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/random.hpp"
#include "platform/services/ad_overlay.hpp"
#include "platform/services/ad_settings.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/banner_overlay.hpp"
#include "platform/services/settings.hpp"

namespace eng {

class Engine;

enum class AdSlot { Interstitial, Rewarded, Video, RewardedVideo };

class SimulatedAdNetwork {
 public:
  // The direct service's placements: the default one and the rewarded one.
  static constexpr const char* kDefaultVideoPlacement = "video";
  static constexpr const char* kRewardedVideoPlacement = "rewardedVideo";

  SimulatedAdNetwork(Engine& engine, AdSettings settings);
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;
  // Takes the overlays off the engine (the engine keeps its overlay list until its services are gone).
  ~SimulatedAdNetwork() { Detach(); }

  // Puts the banner and the full-screen ad above the scene (banner below the ad).
  void Attach();
  void Detach();

  [[nodiscard]] const AdSettings& settings() const { return settings_; }
  void SetMode(AdMode m);
  // The player's option, as the settings service has it (the service tells the network of a change).
  void SetAdsEnabled(bool on);
  Settings::Listening settingsListening;
  [[nodiscard]] bool adsEnabled() const { return settings_.adsEnabled; }

  // Whether an ad of the slot can be shown now. An empty slot tries to load (one fill draw).
  // Nothing is ready while a full-screen ad is on screen.
  bool IsReady(AdSlot slot);
  // Shows an ad of a ready slot and uses it up; done gets the outcome on the main thread, in the
  // frame after the ad closed. False, with nothing shown, when the slot is not ready.
  bool Present(AdSlot slot, std::function<void(AdOutcome)> done);
  [[nodiscard]] bool IsShowing() const { return overlay_.isOpen(); }
  [[nodiscard]] int shownCount(AdSlot slot) const { return shown_[Index(slot)]; }

  void ShowBanner(BannerPosition pos) { banner_.Request(pos); }
  void HideBanner() { banner_.Hide(); }
  [[nodiscard]] bool IsBannerShown() const { return banner_.Visible(); }

  AdOverlay& overlay() { return overlay_; }
  BannerOverlay& banner() { return banner_; }
  Engine& engine() { return engine_; }

 private:
  static std::size_t Index(AdSlot s) { return static_cast<std::size_t>(s); }
  // The placement of an ad of the slot, as the game asked for it.
  [[nodiscard]] std::string PlacementOf(AdSlot slot) const;
  [[nodiscard]] bool Serving() const { return settings_.adsEnabled && settings_.mode != AdMode::None; }
  bool Fill();

  Engine& engine_;
  AdSettings settings_;
  Random fill_;
  std::array<bool, 4> loaded_{};
  std::array<int, 4> shown_{};
  int creatives_ = 0;
  AdOverlay overlay_;
  BannerOverlay banner_;
  bool attached_ = false;
};

}  // namespace eng
