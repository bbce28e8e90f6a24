/*
 * Decides whether a simulated ad can be served, shows it and reports how it ended. A slot
 * remembers one successful fill: IsReady draws for it, and Present uses it up, opens the overlay
 * and posts the outcome through the engine. The banner goes its own way, asking the same Serving
 * and Fill checks through a callback.
 */
#include "platform/services/simulated_ad_network.hpp"

#include "platform/engine/engine.hpp"

namespace eng {

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine, AdSettings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      fill_(settings_.seed),
      overlay_(engine.screenWidth(), engine.screenHeight(), settings_.networkName),
      banner_(
          engine.screenWidth(), engine.screenHeight(), [this] { return Serving() && Fill(); }, 30.0,
          settings_.networkName) {
  banner_.SetInsets(engine.safeInsets());
}

void SimulatedAdNetwork::Attach() {
  if (attached_) return;
  engine_.AddOverlay(&banner_);
  engine_.AddOverlay(&overlay_);
  attached_ = true;
}

void SimulatedAdNetwork::Detach() {
  if (!attached_) return;
  engine_.RemoveOverlay(&banner_);
  engine_.RemoveOverlay(&overlay_);
  attached_ = false;
}

void SimulatedAdNetwork::SetMode(AdMode m) {
  settings_.mode = m;
  if (!Serving())
    banner_.Unload();
  else
    banner_.Reload();
}

void SimulatedAdNetwork::SetAdsEnabled(bool on) {
  settings_.adsEnabled = on;
  if (!Serving())
    banner_.Unload();
  else
    banner_.Reload();
}

std::string SimulatedAdNetwork::PlacementOf(AdSlot slot) const {
  switch (slot) {
    case AdSlot::Video:
      return kDefaultVideoPlacement;
    case AdSlot::RewardedVideo:
      return kRewardedVideoPlacement;
    default:
      return settings_.location;  // the mediated ads' location
  }
}

// Rates at or beyond the ends are settled without a draw, so they do not advance the seeded
// sequence. At 0.3, a draw of 0.25 fills and one of 0.6 does not.
bool SimulatedAdNetwork::Fill() {
  if (settings_.fillRate >= 1.0) return true;
  if (settings_.fillRate <= 0.0) return false;
  return fill_.RangeF(0.0f, 1.0f) < static_cast<float>(settings_.fillRate);
}

// Asking can change the state: a failed fill is not remembered, so the next call draws again,
// while a success stays until Present takes it.
bool SimulatedAdNetwork::IsReady(AdSlot slot) {
  if (!Serving() || overlay_.isOpen()) return false;
  bool& loaded = loaded_[Index(slot)];
  if (!loaded) loaded = Fill();
  return loaded;
}

// On false, done is never called, so the caller has to report the failure itself.
bool SimulatedAdNetwork::Present(AdSlot slot, std::function<void(AdOutcome)> done) {
  if (!IsReady(slot)) return false;
  loaded_[Index(slot)] = false;
  ++shown_[Index(slot)];
  const bool rewarded = slot == AdSlot::Rewarded || slot == AdSlot::RewardedVideo;
  AdOverlay::Behaviour b;
  b.seconds = settings_.adSeconds;
  b.autoClose = settings_.autoClose;
  b.autoSkipAfter = rewarded && settings_.mode == AdMode::Skip ? settings_.autoSkipSeconds : -1.0;
  b.placement = PlacementOf(slot);
  // The callback captures the engine and not this, so the posted outcome needs nothing from the
  // network by the time it runs.
  Engine* engine = &engine_;
  overlay_.Open(rewarded ? AdFormat::Rewarded : AdFormat::Interstitial, creatives_++, b,
                [engine, done = std::move(done)](AdOutcome o) {
                  // The ad closes inside the frame's input step; its news comes between frames.
                  if (done) engine->Post([done, o] { done(o); });
                });
  return true;
}

}  // namespace eng
