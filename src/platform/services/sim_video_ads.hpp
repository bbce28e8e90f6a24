#pragma once
// The direct video-ad service on the simulated network: a default placement (an interstitial
// video that can be closed after its countdown) and the rewarded placement "rewardedVideo"
// (skippable). Results reach the callback on the main thread between frames.
#include <memory>
#include <string>

#include "platform/services/ads.hpp"
#include "platform/services/simulated_ad_network.hpp"

namespace eng {

class SimVideoAds final : public VideoAds {
 public:
  static constexpr const char* kRewardedPlacement = SimulatedAdNetwork::kRewardedVideoPlacement;

  explicit SimVideoAds(std::shared_ptr<SimulatedAdNetwork> network);

  // Unknown placements are never ready.
  bool IsReady(const std::string& placement = "") override;
  // Fail mode, an unknown placement or an ad that is not ready: the callback gets Failed.
  void Show(const std::string& placement = "", ShowOptions options = {}) override;

  SimulatedAdNetwork& network() { return *network_; }

 private:
  static bool SlotOf(const std::string& placement, AdSlot& slot);
  void Deliver(std::function<void(ShowResult)> cb, ShowResult r);

  std::shared_ptr<SimulatedAdNetwork> network_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace eng
