/*
 * Maps placement names to slots of the shared ad network and turns its outcomes into show results.
 * Each result, failures included, is posted through the engine, and a callback runs only while
 * this service still exists.
 */
#include "platform/services/sim_video_ads.hpp"

#include "platform/engine/engine.hpp"

namespace eng {

SimVideoAds::SimVideoAds(std::shared_ptr<SimulatedAdNetwork> network) : network_(std::move(network)) {}

// Leaves slot unset when it returns false, so callers must test the result before reading slot.
bool SimVideoAds::SlotOf(const std::string& placement, AdSlot& slot) {
  if (placement.empty()) {
    slot = AdSlot::Video;
    return true;
  }
  if (placement == kRewardedPlacement) {
    slot = AdSlot::RewardedVideo;
    return true;
  }
  return false;
}

bool SimVideoAds::IsReady(const std::string& placement) {
  AdSlot slot;
  return SlotOf(placement, slot) && network_->IsReady(slot);
}

void SimVideoAds::Deliver(std::function<void(ShowResult)> cb, ShowResult r) {
  if (!cb) return;
  std::weak_ptr<int> alive = alive_;
  network_->engine().Post([alive, cb = std::move(cb), r] {
    if (!alive.expired()) cb(r);
  });
}

void SimVideoAds::Show(const std::string& placement, ShowOptions options) {
  AdSlot slot;
  if (!SlotOf(placement, slot) || network_->settings().mode == AdMode::Fail)
    return Deliver(std::move(options.resultCallback), ShowResult::Failed);
  std::weak_ptr<int> alive = alive_;
  // Copied, not moved: when Present returns false, the original is still needed to deliver Failed.
  auto cb = options.resultCallback;
  // The network already hands the outcome over between frames.
  const bool shown = network_->Present(slot, [alive, cb](AdOutcome o) {
    if (alive.expired() || !cb) return;
    cb(o == AdOutcome::Completed ? ShowResult::Finished : ShowResult::Skipped);
  });
  if (!shown) Deliver(std::move(options.resultCallback), ShowResult::Failed);
}

}  // namespace eng
