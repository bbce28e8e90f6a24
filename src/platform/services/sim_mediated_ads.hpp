#pragma once
// The mediated ad service on the simulated network: interstitial, rewarded and banner ads, and
// the three ad events, which reach every subscriber on the main thread between frames.
#include <memory>
#include <vector>

#include "platform/services/ads.hpp"
#include "platform/services/simulated_ad_network.hpp"

namespace eng {

class SimMediatedAds final : public MediatedAds {
 public:
  explicit SimMediatedAds(std::shared_ptr<SimulatedAdNetwork> network);

  bool IsInterstitialAdReady() override;
  void ShowInterstitialAd() override;
  bool IsRewardedAdReady() override;
  void ShowRewardedAd() override;
  void ShowBannerAd(BannerPosition pos) override;
  void HideBannerAd() override;
  [[nodiscard]] bool IsBannerShown() const override;

  SubscriptionId SubscribeRewardedAdCompleted(AdEventHandler h) override;
  SubscriptionId SubscribeRewardedAdSkipped(AdEventHandler h) override;
  SubscriptionId SubscribeInterstitialAdCompleted(AdEventHandler h) override;
  void Unsubscribe(SubscriptionId id) override;

  SimulatedAdNetwork& network() { return *network_; }
  [[nodiscard]] const std::shared_ptr<SimulatedAdNetwork>& sharedNetwork() const { return network_; }
  [[nodiscard]] std::size_t subscriberCount() const { return subs_.size(); }

 private:
  enum class Event { RewardedCompleted, RewardedSkipped, InterstitialCompleted };
  struct Subscriber {
    SubscriptionId id;
    Event event;
    std::shared_ptr<const AdEventHandler> handler;
  };
  SubscriptionId Add(Event e, AdEventHandler h);
  void Raise(Event e);
  void Show(AdSlot slot);

  std::shared_ptr<SimulatedAdNetwork> network_;
  std::vector<Subscriber> subs_;
  SubscriptionId nextId_ = 1;  // 0 stays free for "not subscribed"
  // Outcomes queued for the next frame find out through this whether the service still exists.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace eng
