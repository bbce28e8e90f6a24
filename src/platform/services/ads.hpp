#pragma once
// The two ad services the game talks to. Their simulated implementations live beside this file.
// Events and result callbacks are always delivered on the main thread, between frames.
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ad_subscription.hpp"

namespace eng {

// --- The mediated ad service ---------------------------------------------------------------
enum class BannerPosition { Bottom, Top };

using AdEventHandler = std::function<void(const std::string& network, const std::string& location)>;

class MediatedAds {
 public:
  MediatedAds() = default;
  MediatedAds(const MediatedAds&) = delete;
  MediatedAds& operator=(const MediatedAds&) = delete;
  virtual ~MediatedAds() = default;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual bool IsRewardedAdReady() = 0;
  virtual void ShowRewardedAd() = 0;
  virtual void ShowBannerAd(BannerPosition pos) = 0;
  virtual void HideBannerAd() = 0;
  virtual bool IsBannerShown() const = 0;

  // Every enabled subscriber receives every event.
  virtual SubscriptionId SubscribeRewardedAdCompleted(AdEventHandler h) = 0;
  virtual SubscriptionId SubscribeRewardedAdSkipped(AdEventHandler h) = 0;
  virtual SubscriptionId SubscribeInterstitialAdCompleted(AdEventHandler h) = 0;
  virtual void Unsubscribe(SubscriptionId id) = 0;

  // The same events as subscriptions that end with their holder (a component's member).
  [[nodiscard]] AdSubscription OnRewardedAdCompleted(AdEventHandler h) {
    return {self_, SubscribeRewardedAdCompleted(std::move(h))};
  }
  [[nodiscard]] AdSubscription OnRewardedAdSkipped(AdEventHandler h) {
    return {self_, SubscribeRewardedAdSkipped(std::move(h))};
  }
  [[nodiscard]] AdSubscription OnInterstitialAdCompleted(AdEventHandler h) {
    return {self_, SubscribeInterstitialAdCompleted(std::move(h))};
  }

 private:
  // Subscriptions hold this weakly: one that outlives the service ends without calling it.
  std::shared_ptr<MediatedAds*> self_ = std::make_shared<MediatedAds*>(this);
};

// --- The direct video-ad service -------------------------------------------------------------
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class VideoAds {
 public:
  virtual ~VideoAds() = default;
  // An empty placement means the default placement.
  virtual bool IsReady(const std::string& placement = "") = 0;
  virtual void Show(const std::string& placement = "", ShowOptions options = {}) = 0;
};

}  // namespace eng
